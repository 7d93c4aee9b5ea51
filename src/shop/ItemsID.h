#pragma once

#include <string>

// The keys of the room's seven decoration slots, which are also the keys of the slots' records in
// the saved progress: they are written exactly as they stand here.
class ItemsID {
  public:
    static inline const std::string BannerItem1{"BannerItem1"};
    static inline const std::string BannerItem2{"BannerItem2"};
    static inline const std::string BackgroundItem{"BackgroundItem"};
    static inline const std::string WindowItem{"WindowItem"};
    static inline const std::string SpeakerItem{"SpeakerItem"};
    static inline const std::string SwingingItem{"SwingingItem"};
    static inline const std::string HeadshakerItem{"HeadshakerItem"};
};
