// PlantModel: a plant model loaded from a model file into the reference
// host. Owns every host object of the model; dropping it releases them all
// (the live-object count comes back to where it was once the caller has
// dropped its own handles).
//
// This is the host's own C++ API for programs and tests that set up a model;
// the library never sees it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZORHandle.h"
#include "ZORList.h"

namespace ppr_host {

// The largest model file or text the loader reads: 1 GiB.
inline constexpr std::size_t kMaxModelFileBytes = std::size_t{1} << 30;

// One problem of a model file: where it is and what is wrong.
struct PPR_API ModelProblem {
  // The line and column of the problem, counted from 1 (columns in
  // characters, a tab counts one); 0 for a problem of the file itself
  // (unreadable, too large).
  int line = 0;
  int column = 0;
  // The JSON path of the value or key at fault; "" for the file itself.
  std::string jsonPath;
  // The innermost object or path item that holds the problem, when it has
  // them: its id, and the name the host shows (the id when the file gives
  // none).
  std::string objectId;
  std::string objectName;
  // What is wrong.
  std::string message;
  // The known key nearest to an unknown one, when one is near enough; ""
  // otherwise.
  std::string suggestion;

  // The problem as one line of text, for `source` (the file name):
  //   bad.json:4:13: $.root.children[0].durtion (object "a"): unknown key
  //   for an object; did you mean "duration"?
  // "SOURCE: MESSAGE" for a problem of the file itself. A path longer than
  // a line keeps its start and end around " ... ".
  std::string Text(const std::string& source) const;
};

// A refused model file: the text of its first problem.
class PPR_API ModelError : public std::runtime_error {
 public:
  // The refusal of `source` for `problem`, with the problem's text.
  ModelError(const std::string& source, ModelProblem problem)
      : std::runtime_error(problem.Text(source)), problem_(std::move(problem)) {}
  // A refusal of no file's content (a request the model cannot meet).
  explicit ModelError(const std::string& message) : std::runtime_error(message) {
    problem_.message = message;
  }
  // The problem, field by field.
  const ModelProblem& Problem() const { return problem_; }

 private:
  ModelProblem problem_;
};

class PlantModel;

// What checking a model file found: every problem, in file order, and the
// model when there is none.
struct ModelCheck {
  // The model; null when there are problems.
  std::unique_ptr<PlantModel> model;
  // Every problem, in file order.
  std::vector<ModelProblem> problems;
};

class PPR_API PlantModel {
 public:
  // Throws ModelError with the first problem of the file, in file order:
  // the one that CheckFile lists first. A refused file leaves nothing
  // half-loaded. Refused as a file: what is not a regular file, and a file
  // larger than kMaxModelFileBytes.
  static std::unique_ptr<PlantModel> LoadFile(const std::string& path);
  // `sourceName` stands for the file name in messages.
  static std::unique_ptr<PlantModel> LoadText(const std::string& json,
                                              const std::string& sourceName = "<model>");
  // Read the whole file and report every problem instead of the first.
  // The reading stops early only at invalid JSON, at the nesting limit
  // (1000 levels) and past 1000 problems, which a closing note (with no
  // path) then tells; nothing is thrown.
  static ModelCheck CheckFile(const std::string& path);
  static ModelCheck CheckText(const std::string& json);
  // The line and column (as ModelProblem counts them) where the value at
  // `jsonPath` (such as LinkPlace gives) opens in the model file `path`,
  // read again for this; false, and both 0, when the file cannot be read
  // or holds no such value. The file's reading stops there.
  static bool FindInFile(const std::string& path, const std::string& jsonPath, int& line,
                         int& column);
  ~PlantModel();

  // The root object (an occurrence that also offers TEVITimedActivity,
  // TEVITimedPrecedence, TEVIPPRPlanningGanttProxied, ...).
  ZORBaseUnknown_var Root() const;
  // The object, path item or configuration with that id; null when unknown.
  ZORBaseUnknown_var Object(const std::string& id) const;
  // The own row (null parent) of the object with that id for `proxyType`;
  // null when unknown or when the object has no row.
  ZORBaseUnknown_var Row(const std::string& id, int proxyType) const;
  // The id of an object, of any of its rows (own or segment), of a path item
  // or of a configuration; "" for anything else.
  std::string IdOf(const ZORBaseUnknown_var& anything) const;
  // Where the model file stores the link of the object `holderId` from
  // `fromId`: the JSON path of the link, such as
  // "$.root.children[0].children[1].links[2]", and its family's name. The
  // first such link that is not of the cycle family, which no view reads
  // as a precedence; {"", ""} when the object stores none (or is a path
  // item, or unknown).
  std::pair<std::string, std::string> LinkPlace(const std::string& holderId,
                                                const std::string& fromId) const;
  // The view's proxy type (`view.proxyType`, 3 by default).
  int ProxyType() const;
  // The model's name: its `name`, or the root object's name when the file
  // gives none.
  std::string Name() const;
  // The unit of the model's times (`timeUnit`): "s", "min", "h", or "" when
  // the file gives none.
  const std::string& TimeUnit() const;
  // The drifting-system selector the model's `rules` ask for ("first",
  // "last", "none", "refuse"), "" for none. The rule belongs to this model:
  // it answers the selection for this model's systems only.
  const std::string& DriftingSelector() const;
  // Object ids in file order (depth first, parents before children); path
  // items are not listed.
  const std::vector<std::string>& ObjectIds() const;
  // Configuration handles, in file order.
  ZORListValZORBaseUnknown_var Configurations() const;
  const std::vector<std::string>& ConfigurationNames() const;

  // Shows the model as the product variant `configuration` is built: an
  // occurrence not effective in it (and everything below it) leaves the
  // host's children lists, links and material flows, as a real host's
  // configuration filter does; the root always stays. "" shows every
  // occurrence again. Throws ModelError for a name the model does not have.
  void SelectConfiguration(const std::string& configuration);
  // The selected configuration; "" when every occurrence is shown.
  const std::string& SelectedConfiguration() const;
  // False for an object the selected configuration leaves out, and for an
  // unknown id.
  bool IsShown(const std::string& id) const;

 private:
  struct Impl;
  explicit PlantModel(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ppr_host

namespace ppr_host {

// ---- What a model shows, read in one pass
//
// For tools that look at every object of a model at once (the model
// checks): the occurrence tree of the selected configuration with what each
// occurrence's interfaces answer, read straight from the model instead of
// through a handle, a list and a query per call. On a large plant the
// calls' lists and references cost more than the reading itself.

// A stored link of a shown occurrence, as its family getters list it.
// Eight bytes: a large plant has 600k.
struct PPR_API ShownLink {
  // The predecessor's position (see ReadShownModel).
  int from = -1;
  // The family's rank in the getters' order of ShownModel::links (0 for
  // "linked" to 11 for "extraB").
  int family = 0;

  // The model file's name of the family ("linked", "cycle", ...).
  std::string_view FamilyName() const;
};

// One occurrence the selected configuration shows, as its interfaces
// describe it.
struct ShownObject {
  // IdOf and GetName; they point into the model and live as long as it.
  std::string_view id;
  std::string_view name;
  // GetProcessType: 2 and 3 for a system, 4 for an operation.
  int processType = 0;
  // The position of the father; -1 for the root.
  int father = -1;
  // GetDuration, GetDurationType5, GetDurationType7.
  double duration = 0.0;
  double durationType5 = 0.0;
  double durationType7 = 0.0;
  // The model's cycle time of the object, as RetrieveCycleTimeSystem gives
  // it for a system.
  bool hasCycleTime = false;
  double cycleTime = 0.0;
  // GetDriftable.
  bool driftable = false;
  // The model file's `fixed`: line balancing keeps the object at its
  // station.
  bool fixed = false;
  // Whether the object has Gantt rows (`row` in the model file). Without,
  // neither it nor anything below it is shown in a row.
  bool hasRow = true;
  // The object's links: ShownModel::links[firstLink, firstLink + linkCount).
  int firstLink = 0;
  int linkCount = 0;
  // A system's material flow sources (GetMaterialFlowCacheObjects):
  // ShownModel::flowSources[firstFlowSource, firstFlowSource + flowSourceCount).
  int firstFlowSource = 0;
  int flowSourceCount = 0;
};

// The links, flows and effectiveness of a model's shown occurrences; the
// occurrences themselves go to ReadShownModel's visitor.
struct ShownModel {
  // How many objects the visitor was given.
  size_t objectCount = 0;
  // Each object's links together, as the twelve family getters of the
  // occurrence list them one after the other in the order of LinkFamily
  // (linked, linkedA, linkedB, other, otherValue, otherA, otherB, start,
  // end, cycle, extra, extraB): a link whose predecessor the selected
  // configuration hides is left out, and so is one a view has marked as
  // represented (TreatLinkedObject) since it was last prepared; before a
  // solve nothing is marked.
  std::vector<ShownLink> links;
  // Positions of the systems whose material flows lead into each system.
  std::vector<int> flowSources;
  // By object, then by configuration in file order: 1 when
  // IsConfigurationEffectiveOn says the object (by itself, not its
  // fathers) is effective in the configuration.
  std::vector<unsigned char> effective;
  int configurationCount = 0;
};

// Reads what `model` shows now, as described above, and hands each shown
// object to `visit` in the order of their positions: depth first from the
// root (position 0), each object's children as ListChildren lists them. An
// object is given after every object above it.
PPR_API ShownModel ReadShownModel(const PlantModel& model,
                                  const std::function<void(const ShownObject&)>& visit);

}  // namespace ppr_host
