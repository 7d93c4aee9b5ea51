#pragma once

#include <string>

// An object a scene builder needs: its name and the kind of element it must carry ("" for any
// object, or "button", "image", "text", "animator").
struct SceneRequirement {
    std::string name;
    std::string element;
};
