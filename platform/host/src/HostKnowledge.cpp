/*
 * Supplies the values, parameters and parameter factory that computation rules work with, and
 * looks up and runs the rules themselves. A caller gets a factory from GetVolatileFactory, builds
 * named parameters with it and passes them as inputs to ExecuteComputationRule. That call picks a
 * rule by identifier, from the context's model before the process-wide registry, and returns what
 * the rule returns. The drifting selector built here finds its parameters by name, writes its
 * answers into those same input objects and lists them again as outputs.
 */
#include "HostKnowledge.h"

#include <map>

#include "HostObjects.h"
#include "TEVKweServices.h"
#include "ZORCkeGlobalFunctions.h"

namespace ppr_host {

namespace {

// The map is built on first use, so a rule can be registered from another file's static
// initialiser, whatever the initialisation order.
std::map<std::string, ComputationRule>& Registry() {
  static std::map<std::string, ComputationRule> rules;
  return rules;
}

// Only the first parameter of that name counts: if it is not a HostParm the result is null, even
// when a later one would match. The pointer is borrowed, so the list must keep the parameter alive
// while it is used.
HostParm* FindParm(ZORListValZORICkeParm_var& parameters, const char* name) {
  for (const ZORICkeParm_var& parameter : parameters) {
    if (parameter != nullptr && parameter->GetName() == name) {
      return dynamic_cast<HostParm*>(parameter->GetImpl(0));
    }
  }
  return nullptr;
}

// The body of the typed readers: the stored value when the value is of the
// kind asked for, E_FAIL (and `out` untouched) otherwise.
template <class T>
HRESULT ReadIfKind(bool isKind, const T& stored, T& out) {
  if (!isKind) return E_FAIL;
  out = stored;
  return S_OK;
}

}  // namespace

// A second registration under the same identifier replaces the first.
void RegisterComputationRule(const std::string& ruleId, ComputationRule rule) {
  Registry()[ruleId] = std::move(rule);
}

void UnregisterComputationRule(const std::string& ruleId) { Registry().erase(ruleId); }

// Looks at the process-wide registry only; a rule kept by a loaded model is not seen here, though
// ExecuteComputationRule would run it.
bool HasComputationRule(const std::string& ruleId) { return Registry().count(ruleId) != 0; }

ZORIValue_var MakeIntegerValue(int value) {
  return ZORAdopt<ZORIValue>(HostValue::MakeInteger(value));
}

ZORIValue_var MakeStringValue(const std::string& value) {
  return ZORAdopt<ZORIValue>(HostValue::MakeString(value));
}

// ---- HostValue

HostValue* HostValue::MakeReal(double value) {
  HostValue* made = new HostValue(kReal);
  made->real_ = value;
  return made;
}

HostValue* HostValue::MakeInteger(int value) {
  HostValue* made = new HostValue(kInteger);
  made->integer_ = value;
  return made;
}

HostValue* HostValue::MakeString(const std::string& value) {
  HostValue* made = new HostValue(kString);
  made->text_ = value;
  return made;
}

HRESULT HostValue::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<ZORIValue>(this, iid, out);
}

// A real is cut towards zero, so 2.9 reads as 2 and -2.9 as -2. For a text the call fails and
// leaves the caller's variable as it was.
HRESULT HostValue::GetIntegerValue(int& value) {
  if (kind_ == kInteger) {
    value = integer_;
    return S_OK;
  }
  if (kind_ == kReal) {
    value = static_cast<int>(real_);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT HostValue::GetStringValue(ZORUnicodeString& value) {
  return ReadIfKind(kind_ == kString, ZORUnicodeString(text_), value);
}

// Unlike the other readers, this one clears the caller's variable before failing.
HRESULT HostValue::GetObjectValue(ZORBaseUnknown_var& value) {
  value = nullptr;
  return E_FAIL;
}

// A text yields 0.0, which a caller cannot tell from a stored zero.
double HostValue::AsReal() {
  if (kind_ == kReal) return real_;
  if (kind_ == kInteger) return integer_;
  return 0.0;
}

// ---- HostCkeType

HRESULT HostCkeType::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<ZORICkeType>(this, iid, out);
}

// ---- HostParm

HRESULT HostParm::QueryInterface(const IID& iid, void** out) {
  if (kind_ == kList) {
    return ZORQueryInterfaces<ZORICkeParm, ZORIValue, ZORICkeListParm>(this, iid, out);
  }
  return ZORQueryInterfaces<ZORICkeParm, ZORIValue>(this, iid, out);
}

// An object parameter takes whatever it is given, null included, and does not compare it with its
// type. Integer parameters read through GetIntegerValue, so a HostValue holding 2.9 is stored as
// 2. A list is filled through SetItem and is refused here.
HRESULT HostParm::Valuate(const ZORBaseUnknown_var& value) {
  switch (kind_) {
    case kObject:
      object_ = value;
      return S_OK;
    case kInteger: {
      ZORIValue_var number(value.get());
      if (number == nullptr) return E_INVALIDARG;
      return number->GetIntegerValue(integer_);
    }
    case kString: {
      ZORIValue_var text(value.get());
      if (text == nullptr) return E_INVALIDARG;
      // Read into a local first, so that a failed read keeps the old text.
      ZORUnicodeString read;
      const HRESULT hr = text->GetStringValue(read);
      if (SUCCEEDED(hr)) text_ = read.str();
      return hr;
    }
    case kList:
      break;
  }
  return E_INVALIDARG;
}

HRESULT HostParm::GetIntegerValue(int& value) {
  return ReadIfKind(kind_ == kInteger, integer_, value);
}

HRESULT HostParm::GetStringValue(ZORUnicodeString& value) {
  return ReadIfKind(kind_ == kString, ZORUnicodeString(text_), value);
}

HRESULT HostParm::GetObjectValue(ZORBaseUnknown_var& value) {
  return ReadIfKind(kind_ == kObject, object_, value);
}

double HostParm::AsReal() { return kind_ == kInteger ? integer_ : 0.0; }

// Positions count from 1 and the list grows on demand: setting position 3 of an empty list makes
// three entries, stores at index 2 and leaves the first two null. Readers of Items must therefore
// expect nulls.
HRESULT HostParm::SetItem(int position, ZORBaseUnknown* object) {
  if (kind_ != kList || position < 1) return E_INVALIDARG;
  if (items_.size() < static_cast<size_t>(position)) items_.resize(static_cast<size_t>(position));
  items_[static_cast<size_t>(position - 1)] = object;
  return S_OK;
}

// ---- HostParmFactory

HRESULT HostParmFactory::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<ZORICkeParmFactory>(this, iid, out);
}

ZORICkeParm_var HostParmFactory::CreateString(const ZORUnicodeString& name,
                                              const ZORUnicodeString& value) {
  HostParm* parameter = new HostParm(HostParm::kString, name);
  parameter->SetString(value.str());
  return ZORAdopt<ZORICkeParm>(parameter);
}

ZORICkeParm_var HostParmFactory::CreateInteger(const ZORUnicodeString& name, int value) {
  HostParm* parameter = new HostParm(HostParm::kInteger, name);
  parameter->SetInteger(value);
  return ZORAdopt<ZORICkeParm>(parameter);
}

ZORICkeParm_var HostParmFactory::CreateObjectParm(const ZORBaseUnknown_var& type,
                                                  const ZORUnicodeString& name) {
  HostParm* parameter = new HostParm(HostParm::kObject, name);
  parameter->SetType(type);
  return ZORAdopt<ZORICkeParm>(parameter);
}

ZORICkeListParm_var HostParmFactory::CreateList(const ZORUnicodeString& name) {
  return ZORAdopt<ZORICkeListParm>(new HostParm(HostParm::kList, name));
}

// ---- The drifting-system selector of model files

ComputationRule MakeDriftingSelectorRule(const std::string& mode) {
  // The mode is captured by value because the rule outlives this call.
  return [mode](ZORBaseUnknown_var&, ZORListValZORICkeParm_var& inputs,
                ZORListValZORICkeParm_var& outputs) -> HRESULT {
    HostParm* proposed = FindParm(inputs, "ProposedDriftingSystemList");
    HostParm* selected = FindParm(inputs, "SelectedDriftingSystem");
    HostParm* status = FindParm(inputs, "Status");
    HostParm* message = FindParm(inputs, "ErrorMessage");

    // Positions the caller left unset are no proposals.
    ZORBaseUnknown_var choice;
    // With the proposals null, A, B, null, "first" stops at A while "last" runs on and ends with
    // B. Other modes leave the choice null.
    if (proposed != nullptr && (mode == "first" || mode == "last")) {
      for (const ZORBaseUnknown_var& system : proposed->Items()) {
        if (system == nullptr) continue;
        choice = system;
        if (mode == "first") break;
      }
    }
    // Written even when nothing was chosen, so a selection left from an earlier run is cleared.
    if (selected != nullptr) selected->SetObject(choice);
    // A refusal shows only in Status and ErrorMessage, since the rule returns S_OK in every mode.
    // An empty choice without "refuse" still gives status 0.
    if (status != nullptr) status->SetInteger(mode == "refuse" ? 1 : 0);
    if (message != nullptr)
      message->SetString(mode == "refuse" ? "no drifting system accepted" : "");

    for (HostParm* parameter : {selected, status, message}) {
      if (parameter != nullptr)
        outputs.Append(ZORICkeParm_var(static_cast<ZORICkeParm*>(parameter)));
    }
    return S_OK;
  };
}

}  // namespace ppr_host

// ---- Static services of the knowledge layer

ZORICkeParmFactory_var ZORCkeGlobalFunctions::GetVolatileFactory() {
  return ZORAdopt<ZORICkeParmFactory>(new ppr_host::HostParmFactory());
}

HRESULT TEVKweServices::ExecuteComputationRule(ZORBaseUnknown_var& context, ZORUnicodeString ruleId,
                                               ZORListValZORICkeParm_var& inputs,
                                               ZORListValZORICkeParm_var& outputs) {
  // The rules of the context's own model first, so that two models loaded
  // side by side each answer with their own rules.
  ppr_host::ComputationRule rule;
  // A context that belongs to no model, such as a detached object, goes straight to the registry.
  if (ppr_host::ModelState* model = ppr_host::ModelOf(context.get())) {
    auto own = model->rules.find(ruleId.str());
    if (own != model->rules.end()) rule = own->second;
  }
  // Reached with an empty rule only when the model had none to offer, so a model's rule hides a
  // registered one with the same identifier.
  if (!rule) {
    auto& rules = ppr_host::Registry();
    auto found = rules.find(ruleId.str());
    if (found != rules.end()) rule = found->second;
  }
  if (!rule) return E_FAIL;
  // Run a copy, so that a rule may re-register itself while it runs.
  return rule(context, inputs, outputs);
}
