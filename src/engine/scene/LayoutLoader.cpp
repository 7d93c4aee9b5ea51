#include "engine/scene/LayoutLoader.h"

#include "engine/io/Assets.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

const char* const KnownKeys[] = {"name", "active", "rect",     "image",    "text",   "button",
                                 "fade", "grid",   "animator", "children", "fields", "comment"};

AnimationState::Property ParseProperty(const std::string& name, bool& ok) {
    ok = true;
    if (name == "rotation")
        return AnimationState::Property::Rotation;
    if (name == "scale")
        return AnimationState::Property::Scale;
    if (name == "alpha")
        return AnimationState::Property::Alpha;
    if (name == "x")
        return AnimationState::Property::X;
    if (name == "y")
        return AnimationState::Property::Y;
    ok = false;
    return AnimationState::Property::Rotation;
}

}  // namespace

void LayoutLoader::Problem(const std::string& where, const std::string& message) {
    _problems->push_back(_file + ": " + where + ": " + message);
}

void LayoutLoader::Check(const Json& layout, std::vector<std::string>& problems) {
    Scene scratch("check");
    _checkOnly = true;
    Build(scratch, layout, problems);
    _checkOnly = false;
}

void LayoutLoader::Build(Scene& scene, const Json& layout, std::vector<std::string>& problems) {
    _problems = &problems;
    if (!layout.is_object() || !layout.contains("objects") || !layout["objects"].is_array()) {
        Problem("objects", "expected a list of objects");
        return;
    }
    const Json& objects = layout["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& node = objects[i];
        const std::string where = "objects[" + std::to_string(i) + "]";
        if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
            Problem(where + ".name", "every object needs a name");
            continue;
        }
        if (_checkOnly) {
            // Building into a scratch scene needs the engine; checking walks the entries only.
            SceneObject detached(node["name"].get<std::string>(), nullptr);
            BuildObject(detached, node, node["name"].get<std::string>());
            continue;
        }
        BuildObject(scene.CreateObject(node["name"].get<std::string>()), node,
                    node["name"].get<std::string>());
    }
    ResolveActions(scene);
}

void LayoutLoader::ResolveActions(Scene& scene) {
    if (_checkOnly) {
        return;  // names are checked by the scene check, which sees the whole tree
    }
    for (const PendingAction& pending : _actions) {
        SceneObject* target = scene.Find(pending.target);
        if (target == nullptr) {
            Problem(pending.where, "no object named " + pending.target);
            continue;
        }
        Weak<SceneObject> handle(target);
        const std::string action = pending.action;
        pending.button->onClick.Subscribe([handle, action] {
            if (SceneObject* o = handle.Get()) {
                o->SetActive(action == "show" ? true : action == "hide" ? false : !o->ActiveSelf());
            }
        });
    }
    _actions.clear();
}

void LayoutLoader::BuildObject(SceneObject& object, const Json& node, const std::string& where) {
    std::vector<std::string>& problems = *_problems;
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* k : KnownKeys) {
            known = known || key == k;
        }
        if (!known) {
            Problem(where + "." + key, "unknown field");
        }
    }
    JsonReader self(node, _file, problems, where);
    const bool active = self.Flag("active", true);
    if (!_checkOnly) {
        // Set first, so that components of an inactive object are not enabled on the way in.
        object.SetActive(active);
    }

    if (const auto it = node.find("rect"); it != node.end()) {
        if (!it->is_object()) {
            Problem(where + ".rect", "expected an object");
        } else {
            JsonReader r(*it, _file, problems, where + ".rect");
            Rect& rect = object.GetRect();
            if (r.Flag("fill", false)) {
                rect.size =
                    object.Parent() != nullptr ? object.Parent()->GetRect().size : Rect::CanvasSize;
            }
            rect.anchor = r.Pair("anchor", rect.anchor);
            rect.anchoredPosition = r.Pair("position", rect.anchoredPosition);
            rect.size = r.Pair("size", rect.size);
            rect.pivot = r.Pair("pivot", rect.pivot);
            rect.eulerAngles.z = r.Number("rotation", rect.eulerAngles.z);
            rect.scale = r.Pair("scale", rect.scale);
        }
    }
    const bool building = !_checkOnly;
    if (const auto it = node.find("image"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".image");
        const std::string picture = r.Asset("picture", _assets, "picture");
        const Color color = r.Colour("color", Color{});
        const bool raycast = r.Flag("raycast", true);
        const bool aspect = r.Flag("preserveAspect", false);
        if (building) {
            auto& image = object.AddComponent<ImageView>();
            image.picture = picture;
            image.color = color;
            image.raycastTarget = raycast;
            image.preserveAspect = aspect;
        }
    }
    if (const auto it = node.find("text"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".text");
        const std::string text = r.Text("text", "");
        const float size = r.Number("size", 48.0f);
        const Color color = r.Colour("color", Color{0, 0, 0, 1});
        const std::string align = r.Text("align", "center");
        const std::string valign = r.Text("valign", "middle");
        const bool wrap = r.Flag("wrap", true);
        const bool bold = r.Flag("bold", false);
        if (align != "left" && align != "center" && align != "right") {
            r.Report("align", "expected left, center or right");
        }
        if (valign != "top" && valign != "middle" && valign != "bottom") {
            r.Report("valign", "expected top, middle or bottom");
        }
        if (building) {
            auto& label = object.AddComponent<TextLabel>();
            label.SetText(text);
            label.fontSize = size;
            label.color = color;
            label.horizontal = align == "left"    ? HorizontalAlign::Left
                               : align == "right" ? HorizontalAlign::Right
                                                  : HorizontalAlign::Center;
            label.vertical = valign == "top"      ? VerticalAlign::Top
                             : valign == "bottom" ? VerticalAlign::Bottom
                                                  : VerticalAlign::Middle;
            label.wrap = wrap;
            label.bold = bold;
        }
    }
    if (const auto it = node.find("fade"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".fade");
        const float alpha = r.Number("alpha", 1.0f);
        const bool touches = r.Flag("touches", true);
        if (building) {
            auto& group = object.AddComponent<FadeGroup>();
            group.alpha = alpha;
            group.takesTouches = touches;
        }
    }
    if (const auto it = node.find("button"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".button");
        const bool interactable = r.Flag("interactable", true);
        const bool enabled = r.Flag("enabled", true);
        Button* button = nullptr;
        if (building) {
            button = &object.AddComponent<Button>();
            button->interactable = interactable;
            button->SetEnabled(enabled);
        }
        // Authored click actions: show, hide or toggle another object of the scene by name.
        if (const auto actions = it->find("onClick"); actions != it->end()) {
            if (!actions->is_array()) {
                r.Report("onClick", "expected a list of {\"show\"|\"hide\"|\"toggle\": NAME}");
            } else {
                for (std::size_t a = 0; a < actions->size(); ++a) {
                    const Json& entry = (*actions)[a];
                    const std::string at = where + ".button.onClick[" + std::to_string(a) + "]";
                    if (!entry.is_object() || entry.size() != 1 ||
                        !entry.begin().value().is_string() ||
                        (entry.begin().key() != "show" && entry.begin().key() != "hide" &&
                         entry.begin().key() != "toggle")) {
                        Problem(at, "expected {\"show\"|\"hide\"|\"toggle\": NAME}");
                        continue;
                    }
                    _actions.push_back({button, entry.begin().key(),
                                        entry.begin().value().get<std::string>(), at});
                }
            }
        }
    }
    if (const auto it = node.find("grid"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".grid");
        const Vector2 cell = r.Pair("cell", {200, 200});
        const Vector2 spacing = r.Pair("spacing", {0, 0});
        const Vector2 padding = r.Pair("padding", {0, 0});
        const int columns = static_cast<int>(r.Number("columns", 1));
        const bool enabled = r.Flag("enabled", true);
        if (building) {
            auto& grid = object.AddComponent<GridLayout>();
            grid.cellSize = cell;
            grid.spacing = spacing;
            grid.padding = padding;
            grid.columns = columns;
            grid.SetEnabled(enabled);
        }
    }
    if (const auto it = node.find("animator"); it != node.end() && it->is_object()) {
        JsonReader r(*it, _file, problems, where + ".animator");
        std::vector<AnimationState> states;
        const auto list = it->find("states");
        if (list == it->end() || !list->is_array()) {
            r.Report("states", "expected a list of states");
        } else {
            for (std::size_t s = 0; s < list->size(); ++s) {
                const std::string at = where + ".animator.states[" + std::to_string(s) + "]";
                const Json& stateSpec = (*list)[s];
                if (!stateSpec.is_object()) {
                    Problem(at, "expected an object");
                    continue;
                }
                JsonReader sr(stateSpec, _file, problems, at);
                AnimationState state;
                state.name = sr.Text("name", "");
                state.duration = sr.Number("duration", 1.0f);
                state.loop = sr.Flag("loop", true);
                const auto tracks = stateSpec.find("tracks");
                if (tracks != stateSpec.end() && tracks->is_array()) {
                    for (const auto& trackSpec : *tracks) {
                        AnimationState::Track track;
                        bool ok = false;
                        track.property = ParseProperty(trackSpec.value("property", ""), ok);
                        if (!ok) {
                            Problem(at + ".tracks.property",
                                    "expected rotation, scale, alpha, x or y");
                            continue;
                        }
                        for (const auto& key : trackSpec.value("keys", Json::array())) {
                            if (key.is_array() && key.size() == 2 && key[0].is_number() &&
                                key[1].is_number()) {
                                track.keys.emplace_back(key[0].get<float>(), key[1].get<float>());
                            } else {
                                Problem(at + ".tracks.keys", "expected [time, value]");
                            }
                        }
                        state.tracks.push_back(std::move(track));
                    }
                }
                states.push_back(std::move(state));
            }
        }
        const std::string defaultState = r.Text("default", "");
        const bool enabled = r.Flag("enabled", true);
        if (building) {
            auto& animator = object.AddComponent<Animator>();
            animator.states = std::move(states);
            animator.defaultState = defaultState;
            animator.SetEnabled(enabled);
        }
    }
    if (const auto it = node.find("fields"); it != node.end()) {
        if (!it->is_object()) {
            Problem(where + ".fields", "expected an object");
        } else if (building) {
            object.AddComponent<Properties>().values = *it;
        }
    }
    if (const auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Problem(where + ".children", "expected a list of objects");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& childSpec = (*it)[i];
                const std::string at = where + ".children[" + std::to_string(i) + "]";
                if (!childSpec.is_object() || !childSpec.contains("name") ||
                    !childSpec["name"].is_string()) {
                    Problem(at + ".name", "every object needs a name");
                    continue;
                }
                const std::string name = childSpec["name"].get<std::string>();
                if (building) {
                    BuildObject(object.CreateChild(name), childSpec, where + "/" + name);
                } else {
                    SceneObject detached(name, nullptr);
                    BuildObject(detached, childSpec, where + "/" + name);
                }
            }
        }
    }
    for (const char* component :
         {"image", "text", "button", "fade", "grid", "animator", "fields"}) {
        if (const auto it = node.find(component); it != node.end() && !it->is_object()) {
            Problem(where + "." + component, "expected an object");
        }
    }
}

}  // namespace engine
