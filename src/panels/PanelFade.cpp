/*
 * Raises the group's alpha from From to 1 over Duration seconds, starting again on each enable,
 * and then leaves it alone.
 */
#include "panels/PanelFade.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void PanelFade::Describe(engine::FieldVisitor& fields) {
    fields.Field("Group", Group);
    fields.Field("Duration", Duration);
    fields.Field("From", From);
}

void PanelFade::OnEnable() {
    _elapsed = 0.0f;
    if (engine::FadeGroup* group = Group.Get()) {
        group->alpha = From;
    }
}

void PanelFade::Update(float /*deltaTime*/) {
    engine::FadeGroup* group = Group.Get();
    if (group == nullptr || _elapsed >= Duration) {
        return;
    }
    _elapsed += GetEngine().Time().UnscaledDeltaTime();
    const float done = Duration > 0.0f ? std::min(1.0f, _elapsed / Duration) : 1.0f;
    // With the default values, 0.125 seconds in gives 0.35 + 0.65 * 0.5 = 0.675.
    group->alpha = From + (1.0f - From) * done;
}
