/*
 * Turns the JSON of a layout into scene objects in two passes. The first walks the tree from the
 * top, creating objects, elements and components, while references and actions are only queued;
 * Link then resolves the queues, because a path may name an object built later. Begin must run
 * before either pass, as it sets the problem list, the context and the empty queues they share.
 * Building a scene, checking a file and instantiating a template all use these passes and differ
 * in the scene, the clip loading and the handling of templates. Problems are collected as lines
 * and the walk goes on where it can.
 */
#include "engine/scene/LayoutLoader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/OperationFinder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextFitCheck.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Shared by roots, children and templates, since all of them pass through BuildObject. An element
// newly read in BuildElements needs its key here as well.
const std::initializer_list<const char*> ObjectKeys = {
    "name", "active", "rect",     "image",      "text",     "button",
    "fade", "grid",   "animator", "components", "children", "comment"};

// Maps the property names of animator tracks to their enum values. The message in BuildAnimator
// spells out the same five names by hand, so the two change together.
const std::vector<std::pair<const char*, AnimationState::Property>> Properties = {
    {"rotation", AnimationState::Property::Rotation},
    {"scale", AnimationState::Property::Scale},
    {"alpha", AnimationState::Property::Alpha},
    {"x", AnimationState::Property::X},
    {"y", AnimationState::Property::Y}};

// The name of an object entry, or empty (reported) when it has none.
std::string NameOf(const Json& node, const std::string& where, const std::string& file,
                   std::vector<std::string>& problems) {
    // The order of the tests matters: the key is looked up only in an object, and the text is
    // taken only from a string, because get<std::string> throws on any other kind. Callers skip an
    // entry whose name comes back empty.
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string() ||
        node["name"].get<std::string>().empty()) {
        problems.push_back(file + ": " + where + ".name: every object needs a name");
        return {};
    }
    return node["name"].get<std::string>();
}

// The children of `object` named `name`: none, one, or (ambiguous) several.
SceneObject* OnlyChild(const std::vector<std::unique_ptr<SceneObject>>& children,
                       std::string_view name, bool& ambiguous) {
    SceneObject* found = nullptr;
    for (const auto& child : children) {
        if (child->Name() == name) {
            // A second match ends the search with null and sets the flag, so that Resolve can tell
            // "more than one" from "none". With children A, B, A the name B is found, while A is
            // ambiguous.
            if (found != nullptr) {
                ambiguous = true;
                return nullptr;
            }
            found = child.get();
        }
    }
    return found;
}

}  // namespace

LayoutLoader::LayoutLoader(const Assets& assets, const ComponentRegistry& registry,
                           std::string file)
    : _assets(assets), _registry(registry), _file(std::move(file)) {}

// Writes through the list that Begin stored, so it must not be called before Begin. For the file
// menu.json and the place Menu/Panel.children, the line starts with "menu.json:
// Menu/Panel.children: ".
void LayoutLoader::Problem(const std::string& where, const std::string& message) {
    _problems->push_back(_file + ": " + where + ": " + message);
}

// Clears what an earlier run left behind, so one loader can serve several runs. The two lists are
// kept by address and must outlive the run.
void LayoutLoader::Begin(const std::shared_ptr<const Json>& layout,
                         std::vector<std::string>& problems, std::vector<std::string>& warnings,
                         bool checkOnly) {
    _layout = layout;
    _problems = &problems;
    _references.clear();
    _actions.clear();
    _builtTypes.clear();
    _built.clear();
    // A fresh context also drops the holder and the clip loader of the run before, which is why
    // LoadClipsInto has to come after Begin. The pointers and the lambda set below refer to this
    // loader, so the context is of use only while the loader exists.
    _context = FieldReader::Context{};
    _context.assets = &_assets;
    _context.checkOnly = checkOnly;
    _context.warnings = &warnings;
    _context.references = &_references;
    _context.actions = &_actions;
    _context.findTemplate = [this](const std::string& name) { return FindTemplate(name); };
}

// A scratch scene leaves loadClip empty, so checking does not need the engine's audio. The lambda
// holds a reference to the audio object of the scene's engine, which therefore has to live as long
// as the lambda is in use.
void LayoutLoader::LoadClipsInto(Scene& scene) {
    if (!scene.IsScratch()) {
        _context.loadClip = [&audio = scene.GetEngine().Audio()](const std::string& reference) {
            return audio.LoadClip(reference);
        };
    }
}

void LayoutLoader::Build(Scene& scene, const std::shared_ptr<const Json>& layout,
                         std::vector<std::string>& problems, std::vector<std::string>& warnings) {
    Begin(layout, problems, warnings, scene.IsScratch());
    LoadClipsInto(scene);
    BuildRoots(scene);
    Link();
}

void LayoutLoader::Check(const std::shared_ptr<const Json>& layout,
                         std::vector<std::string>& problems, std::vector<std::string>& warnings,
                         const TextMeasure* measure) {
    // The check is a real build into a scene that is dropped at the end of this function, so both
    // report the same problems for the objects. The text fit needs the built labels and is left
    // out when no measure is given.
    Scene scratch("check");
    BuildForReading(scratch, layout, problems, warnings);
    if (measure != nullptr) {
        TextFitCheck::Check(scratch, *measure, _file, warnings);
    }
}

void LayoutLoader::BuildForReading(Scene& scratch, const std::shared_ptr<const Json>& layout,
                                   std::vector<std::string>& problems,
                                   std::vector<std::string>& warnings) {
    // No clip loader is installed here, and checkOnly is set whatever kind of scene is passed in.
    // The templates are built before Link, so that their references and actions are in the queues
    // when it resolves them.
    Begin(layout, problems, warnings, true);
    BuildRoots(scratch);
    CheckTemplates(scratch);
    Link();
}

void LayoutLoader::BuildRoots(Scene& scene) {
    const Json& layout = *_layout;
    // Nothing is built without a list of objects. The is_object test comes first because the
    // lookups after it need an object.
    if (!layout.is_object() || !layout.contains("objects") || !layout["objects"].is_array()) {
        Problem("objects", "expected a list of objects");
        return;
    }
    JsonReader(layout, _file, *_problems).OnlyFields({"objects", "templates", "comment"});
    const Json& objects = layout["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = "objects[" + std::to_string(i) + "]";
        const std::string name = NameOf(objects[i], at, _file, *_problems);
        if (!name.empty()) {
            // A root starts the path that later problem lines show, and counts as depth 1 for the
            // limit in BuildChildren. Until the name is known, the entry goes by its index, as in
            // objects[2].
            BuildObject(scene.CreateObject(name), objects[i], name, 1);
        }
    }
}

// Gives the first template of that name, or an empty one when there is none. The node pointer
// leads into the layout, so it is handed over together with the shared layout that must stay alive
// for it.
Template LayoutLoader::FindTemplate(const std::string& name) const {
    const auto list = _layout->find("templates");
    if (list == _layout->end() || !list->is_array()) {
        return {};
    }
    for (const Json& node : *list) {
        // The null default makes an entry without a name compare unequal instead of throwing.
        if (node.is_object() && node.value("name", Json()) == name) {
            return Template(_file, name, _layout, &node);
        }
    }
    return {};
}

// Builds every template once in the scratch scene, so its mistakes show up in a check even if
// nothing instantiates it. The lookup is fine for a layout that is no object at all, because find
// then returns end().
void LayoutLoader::CheckTemplates(Scene& scratch) {
    const auto list = _layout->find("templates");
    if (list == _layout->end()) {
        return;
    }
    if (!list->is_array()) {
        Problem("templates", "expected a list of objects");
        return;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = "templates[" + std::to_string(i) + "]";
        const std::string name = NameOf((*list)[i], at, _file, *_problems);
        if (name.empty()) {
            continue;
        }
        // FindTemplate stops at the first match, so a second template of the same name could not
        // be reached. It is reported and not built.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Problem(at + ".name", "another template is named " + name);
            continue;
        }
        names.push_back(name);
        // Built under a nameless holder, as it will be under some parent at run time.
        SceneObject& holder = scratch.CreateObject("");
        // While this is set, BuildComponents keeps the component types out of _builtTypes, so in
        // this pass the list covers only the objects of the layout itself.
        _inTemplate = true;
        BuildObject(holder.CreateChild(name), (*list)[i], "templates/" + name, 1);
        _inTemplate = false;
    }
}

// Builds a copy of the template under `parent`, which must belong to a scene. An empty template
// gives null. In the other cases the new root is returned even when problems were reported, so the
// caller has to look at the list too.
SceneObject* LayoutLoader::Instantiate(const Template& objectTemplate, SceneObject& parent,
                                       std::vector<std::string>& problems,
                                       std::vector<std::string>& warnings) {
    if (objectTemplate.Empty()) {
        return nullptr;
    }
    // Starts a run of its own on the layout the template came from, so nested templates are looked
    // up there. Queues from another run would be lost here, so that run must have reached the end
    // of its Link.
    Begin(objectTemplate.Layout(), problems, warnings, false);
    LoadClipsInto(*parent.OwnerScene());
    SceneObject& root = parent.CreateChild(objectTemplate.Name());
    BuildObject(root, *objectTemplate.Node(), "templates/" + objectTemplate.Name(), 1);
    Link();
    return &root;
}

void LayoutLoader::BuildObject(SceneObject& object, const Json& node, const std::string& where,
                               int depth) {
    JsonReader self(node, _file, *_problems, where);
    self.OnlyFields(ObjectKeys);
    // Set first, so that components of an inactive object are not enabled on the way in.
    object.SetActive(self.Flag("active", true));
    // The object's own elements come before its children, because a child with `fill` copies the
    // size of its parent's rect and ReadEdges looks at the edges of the objects above.
    BuildElements(object, node, where);
    BuildComponents(object, node, where);
    BuildChildren(object, node, where, depth);
}

// Reads which sides of the screen the object follows or extends to. The rule is put together
// locally and stored at the end, so an object below another one with edges keeps the edges it had.
void LayoutLoader::ReadEdges(SceneObject& object, JsonReader& rect) {
    static constexpr const char* Names[4] = {"left", "top", "right", "bottom"};
    JsonReader edges = rect.Child("edges");
    edges.OnlyFields({"follow", "extend"});
    EdgeRule rule;
    const auto readSides = [&edges](const char* key, std::array<bool, 4>& sides) {
        const Json* list = edges.Value().is_object() && edges.Value().contains(key)
                               ? &edges.Value()[key]
                               : nullptr;
        if (list == nullptr) {
            return;
        }
        if (list->is_string() && list->get<std::string>() == "all") {
            sides = {true, true, true, true};
            return;
        }
        if (!list->is_array()) {
            edges.Report(key, "expected a list of sides (left, top, right, bottom) or \"all\"");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            const std::string name = item.is_string() ? item.get<std::string>() : std::string();
            const auto found = std::find(std::begin(Names), std::end(Names), name);
            if (found == std::end(Names)) {
                edges.Report(at, "expected left, top, right or bottom");
                continue;
            }
            // The position in Names is also the index of the side: "top" is found at 1 and sets
            // sides[1]. The order left, top, right, bottom must therefore match that of EdgeRule.
            bool& side = sides[static_cast<std::size_t>(found - std::begin(Names))];
            if (side) {
                edges.Report(at, name + " is given twice");
            }
            side = true;
        }
    };
    readSides("follow", rule.follow);
    readSides("extend", rule.extend);
    // Opposite sides lie two apart: 0 and 2 are left and right, 1 and 3 are top and bottom.
    // `follow` given as "all" is therefore reported twice, once for each pair, while `extend` may
    // name opposite sides.
    for (int side = 0; side < 2; ++side) {
        if (rule.follow[side] && rule.follow[side + 2]) {
            edges.Report("follow", std::string("cannot follow both ") + Names[side] + " and " +
                                       Names[side + 2] + ": the object would have to stretch");
        }
    }
    // Distances would add up along the way: one object of a branch keeps to the screen.
    for (const SceneObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
        // Works only because a parent's rect is read before its children are built.
        if (above->GetRect().edges.Any()) {
            edges.ReportHere("inside " + above->Path() +
                             ", which keeps to the screen's edges already");
            return;
        }
    }
    object.GetRect().edges = rule;
}

void LayoutLoader::BuildElements(SceneObject& object, const Json& node, const std::string& where) {
    JsonReader self(node, _file, *_problems, where);
    if (self.Has("rect")) {
        JsonReader r = self.Child("rect");
        r.OnlyFields({"fill", "anchor", "position", "size", "pivot", "rotation", "scale", "edges"});
        Rect& rect = object.GetRect();
        // The filled size is set before the other fields and then serves as the default of `size`,
        // so an explicit size wins. Under a parent of 800 by 600, `fill` alone gives 800 by 600,
        // and with a size of [400, 600] the result is 400 by 600. The size is copied once and does
        // not follow later changes of the parent.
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
        if (r.Has("edges")) {
            ReadEdges(object, r);
        }
    }
    if (self.Has("image")) {
        JsonReader r = self.Child("image");
        r.OnlyFields({"picture", "color", "raycast", "preserveAspect"});
        auto& image = object.AddComponent<ImageView>();
        image.picture = r.Asset("picture", _assets, "picture");
        image.color = r.Colour("color", Color{});
        image.raycastTarget = r.Flag("raycast", true);
        image.preserveAspect = r.Flag("preserveAspect", false);
    }
    if (self.Has("text")) {
        JsonReader r = self.Child("text");
        r.OnlyFields(
            {"text", "size", "minSize", "color", "backdrop", "align", "valign", "wrap", "bold"});
        auto& label = object.AddComponent<TextLabel>();
        label.SetText(r.Text("text", ""));
        label.fontSize = r.Number("size", 48.0f);
        // Compared with fontSize, so the size has to be read first. With a size of 48, a minSize
        // of 20 is kept, while 60 or -1 is reported and replaced by 0.
        if (r.Has("minSize")) {
            label.minFontSize = r.Number("minSize", 0.0f);
            if (label.minFontSize <= 0.0f || label.minFontSize > label.fontSize) {
                r.Report("minSize", "expected a size above 0 and not above the size");
                label.minFontSize = 0.0f;
            }
        }
        label.color = r.Colour("color", Color{0, 0, 0, 1});
        // What is drawn behind the text, for the readability test; it draws nothing itself.
        r.Colour("backdrop", Color{});
        const std::string align = r.Text("align", "center");
        const std::string valign = r.Text("valign", "middle");
        if (align != "left" && align != "center" && align != "right") {
            r.Report("align", "expected left, center or right");
        }
        if (valign != "top" && valign != "middle" && valign != "bottom") {
            r.Report("valign", "expected top, middle or bottom");
        }
        // An unknown word has been reported above and falls through to the centre here, so the
        // label still gets a valid alignment.
        label.horizontal = align == "left"    ? HorizontalAlign::Left
                           : align == "right" ? HorizontalAlign::Right
                                              : HorizontalAlign::Center;
        label.vertical = valign == "top"      ? VerticalAlign::Top
                         : valign == "bottom" ? VerticalAlign::Bottom
                                              : VerticalAlign::Middle;
        label.wrap = r.Flag("wrap", true);
        label.bold = r.Flag("bold", false);
    }
    if (self.Has("fade")) {
        JsonReader r = self.Child("fade");
        r.OnlyFields({"alpha", "touches"});
        auto& group = object.AddComponent<FadeGroup>();
        group.alpha = r.Number("alpha", 1.0f);
        group.takesTouches = r.Flag("touches", true);
    }
    if (self.Has("button")) {
        auto& button = object.AddComponent<Button>();
        bool enabled = true;
        // The reader queues actions with this holder, and Link later resolves their paths starting
        // from it. It must be set again for each object before a FieldReader runs.
        _context.holder = &object;
        FieldReader fields(self.Child("button"), _context);
        fields.Field("interactable", button.interactable, Need::Optional);
        // Read into a local variable because the button takes the flag through SetEnabled. It
        // stays true when the field is not given.
        fields.Field("enabled", enabled, Need::Optional);
        fields.Field("onClick", button.onClickActions, Need::Optional);
        fields.Finish();
        button.SetEnabled(enabled);
    }
    if (self.Has("grid")) {
        JsonReader r = self.Child("grid");
        r.OnlyFields({"cell", "spacing", "padding", "columns", "enabled"});
        auto& grid = object.AddComponent<GridLayout>();
        grid.cellSize = r.Pair("cell", {200, 200});
        grid.spacing = r.Pair("spacing", {0, 0});
        grid.padding = r.Pair("padding", {0, 0});
        grid.columns = r.Int("columns", 1);
        // Keeps the column count at 1 or more, whatever the file says: 0 and -3 are both reported
        // and become 1.
        if (grid.columns < 1) {
            r.Report("columns", "expected 1 or more");
            grid.columns = 1;
        }
        grid.SetEnabled(r.Flag("enabled", true));
    }
    if (self.Has("animator")) {
        JsonReader r = self.Child("animator");
        BuildAnimator(object, r);
    }
}

void LayoutLoader::BuildAnimator(SceneObject& object, JsonReader& r) {
    r.OnlyFields({"states", "default", "enabled"});
    auto& animator = object.AddComponent<Animator>();
    if (!r.Has("states")) {
        r.Report("states", "expected a list of states");
    }
    for (JsonReader& stateReader : r.Items("states")) {
        stateReader.OnlyFields({"name", "duration", "loop", "tracks"});
        AnimationState state;
        state.name = stateReader.Text("name", "");
        state.duration = stateReader.Number("duration", 1.0f);
        state.loop = stateReader.Flag("loop", true);
        for (JsonReader& trackReader : stateReader.Items("tracks")) {
            trackReader.OnlyFields({"property", "keys"});
            // The problem count before and after reading shows whether Text itself has complained.
            // If so, the track is skipped at once, so that one mistake does not also bring the
            // message about unknown properties.
            const std::size_t before = trackReader.Problems().size();
            const std::string property = trackReader.Text("property", "");
            if (trackReader.Problems().size() != before) {
                continue;
            }
            const auto known = std::find_if(Properties.begin(), Properties.end(),
                                            [&](const auto& p) { return property == p.first; });
            if (known == Properties.end()) {
                trackReader.Report("property", "expected rotation, scale, alpha, x or y");
                continue;
            }
            AnimationState::Track track;
            track.property = known->second;
            if (const Json* keys = trackReader.Array("keys")) {
                for (std::size_t k = 0; k < keys->size(); ++k) {
                    const Json& key = (*keys)[k];
                    // A key is a pair such as [0.5, 90], a time and a value. An entry like [0.5]
                    // is reported and left out, while the other keys of the track are kept. The
                    // range is tested first because the conversion below narrows from double to
                    // float.
                    if (!key.is_array() || key.size() != 2 || !JsonReader::FitsFloat(key[0]) ||
                        !JsonReader::FitsFloat(key[1])) {
                        trackReader.Report("keys[" + std::to_string(k) + "]",
                                           "expected [time, value]");
                        continue;
                    }
                    track.keys.emplace_back(static_cast<float>(key[0].get<double>()),
                                            static_cast<float>(key[1].get<double>()));
                }
            }
            state.tracks.push_back(std::move(track));
        }
        animator.states.push_back(std::move(state));
    }
    animator.defaultState = r.Text("default", "");
    animator.SetEnabled(r.Flag("enabled", true));
}

// Creates each component through the factory registered for its type and lets its `Describe` read
// the fields. An entry without a type, or with an unknown one, is reported and skipped, and the
// others are still built.
void LayoutLoader::BuildComponents(SceneObject& object, const Json& node,
                                   const std::string& where) {
    JsonReader self(node, _file, *_problems, where);
    for (JsonReader& entry : self.Items("components")) {
        if (!entry.Require("type")) {
            continue;
        }
        const std::string type = entry.Text("type", "");
        const ComponentRegistry::Factory* factory = _registry.Find(type);
        if (factory == nullptr) {
            entry.Report("type", "unknown component type " + entry.Value()["type"].dump());
            continue;
        }
        Component& component = object.AddComponent((*factory)());
        // One entry is added per component, so a type that is used twice appears twice.
        if (!_inTemplate) {
            _builtTypes.push_back(type);
        }
        _context.holder = &object;
        const std::string at = where + "." + type;
        Json merged;
        const Json* authored = &entry.Value();
        // The layout is const and shared, so an include is merged into a copy of the entry. The
        // copy is declared before the reader that works on it and so outlives it.
        if (entry.Value().contains("include")) {
            merged = entry.Value();
            Include(merged, at);
            authored = &merged;
        }
        FieldReader fields(JsonReader(*authored, _file, *_problems, at), _context);
        component.Describe(fields);
        // "type" was used above to pick the factory and is not declared by the component, so it is
        // named here to keep it from being reported as an unknown field.
        fields.Finish("type");
        // Remembered with its path because CheckAuthored can run only after Link has bound the
        // references.
        _built.emplace_back(&component, at);
    }
}

namespace {

bool IsSound(const std::string& reference) {
    const auto ends = [&reference](const char* ending) {
        // The name must be longer than its ending: "a.ogg" has 5 characters against 4 and counts,
        // a bare ".ogg" does not. Case matters, so "a.OGG" is no sound here.
        const std::size_t n = std::char_traits<char>::length(ending);
        return reference.size() > n && reference.compare(reference.size() - n, n, ending) == 0;
    };
    return ends(".ogg") || ends(".wav");
}

// Goes through all values of a layout and of the files it includes, and notes which texts name
// existing files. It reports no problems. `loadClip` is called without a test, so it must not be
// empty.
void WalkAhead(const Assets& assets, const Json& value, const LayoutLoader::LoadClip& loadClip,
               LayoutLoader::ReadAhead& ahead, int depth) {
    if (depth > LayoutLoader::MaxDepth * 4) {
        return;  // the build refuses it anyway
    }
    if (value.is_string()) {
        // A text that may name a file: a folder or an extension in it, and no line break.
        const std::string& text = value.get_ref<const std::string&>();
        // The cheap tests on the text come first and the question to the assets last. A file that
        // was found before is not asked for again.
        if (text.find_first_of("/.") == std::string::npos || text.find('\n') != std::string::npos ||
            text.size() > 256 || ahead.existing->count(text) != 0 || !assets.Exists(text)) {
            return;
        }
        ahead.existing->insert(text);
        if (IsSound(text)) {
            if (auto clip = loadClip(text)) {
                ahead.clips.push_back(std::move(clip));
            }
        }
        return;
    }
    if (value.is_object()) {
        if (const auto include = value.find("include");
            include != value.end() && include->is_string() &&
            ahead.included.count(include->get<std::string>()) == 0) {
            const std::string file = include->get<std::string>();
            std::string problem;
            // A file that cannot be read is passed over here without a message. It does not get
            // into `included`, so Include tries it again and reports the reason.
            if (auto text = assets.ReadTextQuiet(file, problem)) {
                const std::optional<Json> parsed = ParseJson(*text);
                // Stored before the walk goes into it, so a file that includes itself is not read
                // a second time. The text is moved only after parsing, and it is kept even if
                // parsing failed, so that Include can report the error from it.
                ahead.included.emplace(file, std::move(*text));
                if (parsed) {
                    WalkAhead(assets, *parsed, loadClip, ahead, depth + 1);
                }
            }
        }
    }
    if (value.is_object() || value.is_array()) {
        for (const Json& item : value) {
            WalkAhead(assets, item, loadClip, ahead, depth + 1);
        }
    }
}

}  // namespace

std::shared_ptr<const LayoutLoader::ReadAhead> LayoutLoader::ReadAheadOf(const Assets& assets,
                                                                         const Json& layout,
                                                                         const LoadClip& loadClip) {
    auto ahead = std::make_shared<ReadAhead>();
    WalkAhead(assets, layout, loadClip, *ahead, 0);
    return ahead;
}

// Merges the fields of a content file into a component entry, which is changed in place. If the
// file cannot be used, the problem is reported and the entry goes on with its own fields.
void LayoutLoader::Include(Json& entry, const std::string& where) {
    // Copied, because the erase below destroys the original. The key goes away before any test, so
    // the field reader does not meet it even when the include fails.
    const Json reference = entry["include"];
    entry.erase("include");
    if (!reference.is_string()) {
        Problem(where + ".include", "expected the name of a content file");
        return;
    }
    const std::string file = reference.get<std::string>();
    std::string problem;
    std::optional<std::string> text;
    // A text read ahead saves going to the files again; without one the file is read now.
    if (_ahead != nullptr && _ahead->included.count(file) != 0) {
        text = _ahead->included.at(file);
    } else {
        text = _assets.ReadTextQuiet(file, problem);
    }
    if (!text) {
        Problem(where + ".include", problem);
        return;
    }
    std::string error;
    const std::optional<Json> included = ParseJson(*text, &error);
    if (!included || !included->is_object()) {
        Problem(where + ".include",
                file + ": " + (included ? "expected an object of fields" : error));
        return;
    }
    for (const auto& item : included->items()) {
        if (item.key() == "comment") {
            continue;
        }
        // The entry's own value stays and the clash is reported, so neither side overrides the
        // other silently. A `type` in the file also clashes, since BuildComponents has already
        // required one in the entry.
        if (entry.contains(item.key())) {
            Problem(where + "." + item.key(), "given both here and in " + file);
            continue;
        }
        entry[item.key()] = item.value();
    }
}

void LayoutLoader::BuildChildren(SceneObject& object, const Json& node, const std::string& where,
                                 int depth) {
    const auto it = node.find("children");
    if (it == node.end()) {
        return;
    }
    if (!it->is_array()) {
        Problem(where + ".children", "expected a list of objects");
        return;
    }
    // Roots have depth 1, so objects may exist down to level MaxDepth, and one on that level may
    // still carry an empty list. This also bounds the recursion between BuildObject and
    // BuildChildren.
    if (depth >= MaxDepth && !it->empty()) {
        Problem(where + ".children",
                "objects nested deeper than " + std::to_string(MaxDepth) + " levels");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string at = where + ".children[" + std::to_string(i) + "]";
        const std::string name = NameOf((*it)[i], at, _file, *_problems);
        if (!name.empty()) {
            BuildObject(object.CreateChild(name), (*it)[i], where + "/" + name, depth + 1);
        }
    }
}

// Walks a path one name at a time, starting from the holder, or from the scene's roots after a
// leading slash. From Menu/Panel, "../Title" goes up to Menu and then down to its child Title. An
// empty path gives the holder itself. On failure the result is null and `problem` quotes the path
// as it was written.
SceneObject* LayoutLoader::Resolve(SceneObject& holder, std::string_view path,
                                   std::string& problem) {
    const std::string_view written = path;
    const auto fail = [&problem, written](const char* what) -> SceneObject* {
        problem = std::string("the reference @").append(written).append(what);
        return nullptr;
    };
    const Scene* scene = holder.OwnerScene();
    // Null while the walk stands at the scene's roots, above every object.
    SceneObject* current = &holder;
    if (!path.empty() && path.front() == '/') {
        current = nullptr;
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // After the last name the rest is empty and the loop ends, so "A/" means the same as "A".
        // In "A//B" an empty name stands between the slashes and is refused.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            return fail(" has an empty name");
        }
        if (part == "." && current != nullptr) {
            continue;
        }
        if (part == "..") {
            if (current == nullptr) {
                return fail(" leaves the scene");
            }
            // The parent of a root is null, which puts the walk at the roots: from the root Menu,
            // "../Other" finds the root Other. One more ".." from there leaves the scene.
            current = current->Parent();
            continue;
        }
        if (current == nullptr && scene == nullptr) {
            return fail(" names no object");
        }
        bool ambiguous = false;
        SceneObject* next =
            OnlyChild(current != nullptr ? current->Children() : scene->Roots(), part, ambiguous);
        if (ambiguous || next == nullptr) {
            return fail(ambiguous ? " names more than one object" : " names no object");
        }
        current = next;
    }
    // A path may end at the roots, as "/" does, or ".." from a root object. No object stands
    // there, so this is a failure too.
    return current != nullptr ? current : fail(" names no object");
}

// Runs once the whole tree is built, so a path may lead to an object that comes later in the file.
// A reference that fails is reported and the others are still bound.
void LayoutLoader::Link() {
    for (const FieldReader::PendingReference& pending : _references) {
        std::string problem;
        SceneObject* target = Resolve(*pending.holder, pending.path, problem);
        if (target == nullptr) {
            Problem(pending.where, problem);
        } else if (!pending.slot->Bind(*target)) {
            Problem(pending.where, "expected a reference to a " +
                                       _registry.NameOf(pending.slot->Type()) + ", @" +
                                       pending.path + " has none");
        }
    }
    for (const FieldReader::PendingAction& pending : _actions) {
        LinkAction(pending);
    }
    // The queued entries point to holders, slots and lists inside the scene, so they are dropped
    // as soon as they have been used.
    _references.clear();
    _actions.clear();
    // Comes after the binding, so that a component can check its authored fields with the
    // references in place. Its lines are reported under the path noted when it was built.
    for (const auto& [component, where] : _built) {
        std::vector<std::string> lines;
        component->CheckAuthored(lines);
        for (const std::string& line : lines) {
            Problem(where, line);
        }
    }
    _built.clear();
}

void LayoutLoader::LinkAction(const FieldReader::PendingAction& pending) {
    std::string problem;
    SceneObject* target = Resolve(*pending.holder, pending.path, problem);
    if (target == nullptr) {
        Problem(pending.where, problem);
        return;
    }
    // Reached through the list and an index, not a stored address, so it does not matter whether
    // entries moved while the list was growing.
    ActionList::Entry& entry = pending.list->entries[pending.index];
    entry.target = target;
    // Only a call needs an operation; for the other kinds the target is all there is to link.
    if (pending.kind != ActionList::Kind::Call) {
        return;
    }
    // Each component of the target is asked through its own `Describe` whether it declares the
    // operation. Exactly one must: none is reported as missing, and with two the entry holds the
    // later one and the ambiguity is reported.
    int declared = 0;
    for (const auto& component : target->Components()) {
        OperationFinder finder(pending.operation);
        component->Describe(finder);
        if (finder.Found()) {
            ++declared;
            entry.owner = component.get();
            entry.operation = finder.Result();
            entry.operationName = pending.operation;
        }
    }
    if (declared == 0) {
        Problem(pending.where,
                "no component of @" + pending.path + " has an operation " + pending.operation);
    } else if (declared > 1) {
        Problem(pending.where, "more than one component of @" + pending.path +
                                   " has an operation " + pending.operation);
    }
}

}  // namespace engine
