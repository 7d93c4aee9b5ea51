#pragma once

#include <string>
#include <vector>

namespace engine {

class Scene;
class TextMeasure;

// The content check of texts: every text each label of a built scene may show (its components'
// texts to fit, else its authored text), laid out by the label's fit rule in its rect at its
// minimum size, and one line for each that still does not fit, naming the file, the object path
// and the tag (the language).
class TextFitCheck {
  public:
    static void Check(const Scene& scene, const TextMeasure& measure, const std::string& file,
                      std::vector<std::string>& warnings);
};

}  // namespace engine
