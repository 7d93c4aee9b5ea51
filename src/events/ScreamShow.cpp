/*
 * Plays a scare whenever its object is shown. Awake starts loading the clip and records the
 * picture's angle, OnEnable starts the sound, flash, shake and delayed actions, and OnDisable
 * cancels the delay and undoes the shake. Reduced motion drops the flash and the shake but keeps
 * the sound and the timed actions.
 */
#include "events/ScreamShow.h"

#include <filesystem>
#include <utility>

#include "audio/AudioPooler.h"
#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "room/EntryPoint.h"
#include "save/Access.h"

void ScreamShow::Describe(engine::FieldVisitor& f) {
    f.Field("Scare", Scare);
    f.Field("Sound", Sound);
    f.Field("Duration", Duration);
    f.Field("Flash", Flash, engine::Need::Optional);
    f.Field("ShakeDuration", ShakeDuration);
    f.Field("ShakeStrength", ShakeStrength);
    f.Field("Vibrato", Vibrato);
    f.Field("AfterScare", AfterScare);
}

void ScreamShow::CheckAuthored(std::vector<std::string>& problems) const {
    if (Duration < 0.0f) {
        problems.push_back("Duration: a scare cannot last a negative time");
    }
    if (ShakeDuration < 0.0f) {
        problems.push_back("ShakeDuration: a shake cannot last a negative time");
    }
    const std::filesystem::path sound(Sound);
    bool leaves = sound.is_absolute();
    for (const auto& part : sound) {
        // A single ".." part is enough to refuse the path, so "a/../b" is reported although it
        // ends up inside. An empty Sound has no parts and passes.
        leaves = leaves || part == "..";
    }
    if (leaves) {
        problems.push_back("Sound: " + Sound + " is not a reference inside the content folder");
    }
}

void ScreamShow::Awake() {
    if (Scare) {
        _restRotation = Scare->GetRect().eulerAngles.z;
    }
    if (!Sound.empty()) {
        GetEngine().Audio().LoadClipAsync(Sound,
                                          [this, life = std::weak_ptr<bool>(Life())](
                                              std::shared_ptr<const engine::AudioClip> clip) {
                                              // The load can finish after the component is gone,
                                              // so the life token is checked before _clip is
                                              // touched.
                                              if (const auto alive = life.lock(); alive && *alive) {
                                                  _clip = std::move(clip);
                                              }
                                          });
    }
}

void ScreamShow::OnEnable() {
    EntryPoint* root = EntryPoint::Instance();
    if (AudioPooler* audio = root != nullptr ? root->Refs.AudioPooler.Get() : nullptr;
        audio != nullptr && _clip) {
        // A clip that has not arrived by now is not played later in this showing.
        audio->EffectPlay(_clip);
    }
    const bool reduced = Access::ReducedMotion();
    if (Flash) {
        Flash->SetActive(!reduced);  // no sudden full-screen layer
    }
    if (Scare && !reduced) {
        engine::TweenRegistry& tweens = GetEngine().Tweens();
        tweens.KillTarget(Scare.Get());
        Own(tweens.ShakeRotation(*Scare, ShakeDuration, ShakeStrength, Vibrato));
    }
    _after.Stop();
    _after = Delay(Duration, [this] { AfterScare.Run(); });
}

void ScreamShow::OnDisable() {
    _after.Stop();
    if (Scare) {
        // The shake is ended before the angle is put back, or it could turn the picture again
        // afterwards.
        GetEngine().Tweens().KillTarget(Scare.Get());
        Scare->GetRect().eulerAngles.z = _restRotation;
    }
}
