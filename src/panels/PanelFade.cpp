#include "panels/PanelFade.h"

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"

void PanelFade::Describe(engine::FieldVisitor& fields) {
    fields.Field("Group", Group);
    fields.Field("Duration", Duration);
    fields.Field("From", From);
}

void PanelFade::OnEnable() {
    engine::FadeGroup* group = Group.Get();
    if (group == nullptr) {
        return;
    }
    engine::TweenRegistry& tweens = engine::Engine::Get().Tweens();
    tweens.KillTarget(group);
    group->alpha = From;
    Own(tweens.FadeTo(*group, 1.0f, Duration)).SetUnscaled(true);
}
