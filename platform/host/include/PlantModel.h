// PlantModel: a plant model loaded from a model file into the reference
// host. Owns every host object of the model; dropping it releases them all
// (the live-object count comes back to where it was once the caller has
// dropped its own handles).
//
// This is the host's own C++ API for programs and tests that set up a model;
// the library never sees it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZORHandle.h"
#include "ZORList.h"

namespace ppr_host {

// A refused model file: the message names the file, the JSON path and what
// is wrong, e.g. "line.json: $.root.children[1].links[0].from: unknown id \"X\"".
class PPR_API ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PPR_API PlantModel {
 public:
  // Throws ModelError; a refused file leaves nothing half-loaded. A loaded
  // model registers the drifting-selector rule its `rules` ask for, or
  // unregisters it (see HostRules.h).
  static std::unique_ptr<PlantModel> LoadFile(const std::string& path);
  // `sourceName` stands for the file name in messages.
  static std::unique_ptr<PlantModel> LoadText(const std::string& json,
                                              const std::string& sourceName = "<model>");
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
  // The view's proxy type (`view.proxyType`, 3 by default).
  int ProxyType() const;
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
