#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"

namespace engine {

class JsonReader;

class Assets;
class AudioClip;
class ComponentRegistry;
class Scene;
class SceneObject;
class TextMeasure;

// Assembles a scene from its layout file: the object tree (names, rects, pictures, texts, buttons,
// fade groups, grids, animators, initial active flags), the game's components named in
// "components" with their authored fields, and then every reference and action, resolved by path
// before anything wakes. Problems become one line each, naming the file and the path; a broken
// entry is skipped, never guessed.
class LayoutLoader {
  public:
    // Deeper object trees are refused rather than walked.
    static constexpr int MaxDepth = 64;

    LayoutLoader(const Assets& assets, const ComponentRegistry& registry, std::string file);

    // What building a layout will open, opened ahead (on the loading thread, so that building
    // opens no file): the content files its entries include, read, and every sound it and they
    // name, loaded and held until the build has taken them.
    struct ReadAhead {
        std::map<std::string, std::string> included;  // the text of each included file
        std::vector<std::shared_ptr<const AudioClip>> clips;
        // Every text of the layout and the included files that names a file there is.
        std::shared_ptr<std::set<std::string, std::less<>>> existing =
            std::make_shared<std::set<std::string, std::less<>>>();
    };
    using LoadClip = std::function<std::shared_ptr<const AudioClip>(const std::string&)>;
    static std::shared_ptr<const ReadAhead> ReadAheadOf(const Assets& assets, const Json& layout,
                                                        const LoadClip& loadClip);
    // The next build takes included files from `ahead` where it has them.
    void Use(std::shared_ptr<const ReadAhead> ahead) { _ahead = std::move(ahead); }

    // Builds every object of `layout` into `scene`. The caller holds the engine's build batch, so
    // that components wake only once their references are filled.
    void Build(Scene& scene, const std::shared_ptr<const Json>& layout,
               std::vector<std::string>& problems, std::vector<std::string>& warnings);
    // Checks a layout, its templates included, by building it into a scratch scene; with a
    // measure, every text its labels may show is fitted too (a warning for each that cannot).
    void Check(const std::shared_ptr<const Json>& layout, std::vector<std::string>& problems,
               std::vector<std::string>& warnings, const TextMeasure* measure = nullptr);
    // Builds a layout and its templates (each under a nameless root) into a scratch scene as the
    // check does, references filled and nothing woken: for tools that read what a scene shows.
    void BuildForReading(Scene& scratch, const std::shared_ptr<const Json>& layout,
                         std::vector<std::string>& problems, std::vector<std::string>& warnings);
    // Builds the template's objects as the last child of `parent`; null when it could not.
    SceneObject* Instantiate(const Template& objectTemplate, SceneObject& parent,
                             std::vector<std::string>& problems,
                             std::vector<std::string>& warnings);

    // The component types the last build or check made, in the scene's objects (not templates).
    const std::vector<std::string>& BuiltTypes() const { return _builtTypes; }

    // The object a reference path names from `holder`: names of children, ".." for the parent,
    // "." for the holder itself; a leading "/" starts at the roots of the holder's scene. Null with
    // `problem` set when it names nothing or more than one object.
    static SceneObject* Resolve(SceneObject& holder, std::string_view path, std::string& problem);

  private:
    void Begin(const std::shared_ptr<const Json>& layout, std::vector<std::string>& problems,
               std::vector<std::string>& warnings, bool checkOnly);
    // Clips named by the fields load through the engine of `scene` (none for a scratch scene).
    void LoadClipsInto(Scene& scene);
    void BuildRoots(Scene& scene);
    void BuildObject(SceneObject& object, const Json& node, const std::string& where, int depth);
    void BuildElements(SceneObject& object, const Json& node, const std::string& where);
    // The rect's `edges`: which screen edges the object follows and extends to.
    void ReadEdges(SceneObject& object, JsonReader& rect);
    void BuildAnimator(SceneObject& object, JsonReader& reader);
    void BuildComponents(SceneObject& object, const Json& node, const std::string& where);
    void BuildChildren(SceneObject& object, const Json& node, const std::string& where, int depth);
    Template FindTemplate(const std::string& name) const;
    void CheckTemplates(Scene& scratch);
    // Fills every collected reference and action.
    // A component entry's "include": the fields of that content file join the entry's own.
    void Include(Json& entry, const std::string& where);
    void Link();
    void LinkAction(const FieldReader::PendingAction& pending);
    void Problem(const std::string& where, const std::string& message);

    const Assets& _assets;
    const ComponentRegistry& _registry;
    std::string _file;
    std::shared_ptr<const Json> _layout;
    std::vector<std::string>* _problems = nullptr;
    std::vector<FieldReader::PendingReference> _references;
    std::vector<FieldReader::PendingAction> _actions;
    std::vector<std::string> _builtTypes;
    // Every component built since Begin, with where its layout entry is, for CheckAuthored.
    std::vector<std::pair<const Component*, std::string>> _built;
    bool _inTemplate = false;
    std::shared_ptr<const ReadAhead> _ahead;
    FieldReader::Context _context;
};

}  // namespace engine
