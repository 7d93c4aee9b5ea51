#pragma once

namespace engine {

// A banner of an advertising provider: shown or hidden at a position code (0 top centre, 1 top
// left, 2 top right, 3 bottom centre, 4 bottom left, 5 bottom right, 6 to 8 middle centre, left,
// right).
class AdBanner {
  public:
    virtual ~AdBanner() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(int positionCode) = 0;
};

}  // namespace engine
