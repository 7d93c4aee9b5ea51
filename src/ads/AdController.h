#pragma once

#include "engine/scene/Component.h"

// The ad service's place on the services object; advertising operations are added with the
// ad provider.
class AdController : public engine::Component {};
