/*
 * Feeds a solve from an in-memory tree: the factories, AddChild and AddPredecessor build it, and
 * the interface methods then hand out structure, rows, durations and links. Results come back
 * through the time setters into start_ and solvedDuration_, whose sum is the end time. The
 * modelled duration_ is never overwritten, so writing results does not alter the input. Father and
 * predecessor links hold no reference, so the tree must outlive their use.
 */
#include "ExampleNode.h"

namespace example_host {

ExampleNode::ExampleNode(const std::string& name, int processType, double duration,
                         double cycleTime)
    : name_(name), processType_(processType), duration_(duration), cycleTime_(cycleTime) {}

// The caller owns the first reference and must adopt it, or release it once AddChild has taken
// another.
ExampleNode* ExampleNode::MakeSystem(const std::string& name, double cycleTime) {
  return new ExampleNode(name, 2, 0.0, cycleTime);
}

ExampleNode* ExampleNode::MakeOperation(const std::string& name, double duration) {
  // The negative cycle time marks a node without one: RetrieveCycleTimeSystem fails for values
  // below 0.0.
  return new ExampleNode(name, 4, duration, -1.0);
}

void ExampleNode::AddChild(ExampleNode* child) {
  // A counted pointer here would form a reference cycle with children_, and neither node would
  // ever be freed.
  child->father_ = this;
  children_.emplace_back(child);
}

void ExampleNode::AddPredecessor(ExampleNode* predecessor) { predecessors_.push_back(predecessor); }

HRESULT ExampleNode::QueryInterface(const IID& iid, void** out) {
  // An interface added to the base classes must be listed here too, or queries will not find it.
  return ZORQueryInterfaces<ZORIPLMNavOccurrence, TEVIMPObject, TEVIPPRPlanningGanttProxy,
                            TEVIPPRPlanningGanttProxied, TEVITimedActivity, TEVITimedPrecedence>(
      this, iid, out);
}

HRESULT ExampleNode::GetFather(ZORIPLMNavOccurrence*& father) {
  father = father_;
  // A root has no father, so it fails with the output already null.
  if (father == nullptr) return E_FAIL;
  father->AddRef();
  return S_OK;
}

HRESULT ExampleNode::ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) {
  for (const ZORHandle<ExampleNode>& child : children_) {
    ZORIPLMNavOccurrence* occurrence = child.get();
    // Each pointer handed out carries its own reference, which the receiver must release.
    occurrence->AddRef();
    children.Append(occurrence);
  }
  return S_OK;
}

// The example keeps no attributes and no knowledge: the library then goes
// without a cycle time on the root and without drifting rules.
HRESULT ExampleNode::GetInstance(ZORBaseUnknown*& instance) {
  instance = nullptr;
  return E_FAIL;
}

HRESULT ExampleNode::GetKnowledgeObject(ZORBaseUnknown*& knowledgeObject) {
  knowledgeObject = nullptr;
  return E_FAIL;
}

HRESULT ExampleNode::GetProcessType(int& processType) {
  processType = processType_;
  return S_OK;
}

HRESULT ExampleNode::GetProcessCategory(int& category, int& subCategory) {
  category = 0;
  subCategory = 0;
  return S_OK;
}

ZORBaseUnknown_var ExampleNode::GetProxiedObject() {
  return ZORBaseUnknown_var(static_cast<ZORIPLMNavOccurrence*>(this));
}

int ExampleNode::GetProxyType() { return kProxyType; }

TEVIPPRPlanningGanttProxy_var ExampleNode::GetGanttProxy(
    const TEVPPRPlanningGanttProxyType& proxyType, const TEVIPPRPlanningGanttProxy_var& parent) {
  // The node's single row has no parent row, so a lookup under a parent gives null, as does
  // another proxy type.
  if (proxyType != kProxyType || parent != nullptr) return nullptr;
  return TEVIPPRPlanningGanttProxy_var(static_cast<TEVIPPRPlanningGanttProxy*>(this));
}

HRESULT ExampleNode::GetGanttProxies(const TEVPPRPlanningGanttProxyType& proxyType,
                                     ZORList<ZORBaseUnknown_var>& rows,
                                     ZORList<ZORBaseUnknown_var>& parents) {
  // Another proxy type is no error: success with both lists unchanged.
  if (proxyType != kProxyType) return S_OK;
  rows.Append(ZORBaseUnknown_var(static_cast<TEVIPPRPlanningGanttProxy*>(this)));
  // Keeps parents in step with rows; null says this row has no parent.
  parents.Append(nullptr);
  return S_OK;
}

HRESULT ExampleNode::SetStartOffset(const double& offset) {
  offset_ = offset;
  return S_OK;
}

HRESULT ExampleNode::WriteStartTime(double start, int flag) { return SetStartTime(start, flag); }

HRESULT ExampleNode::SetStartTime(double start, int) {
  start_ = start;
  return S_OK;
}

HRESULT ExampleNode::WriteDuration(double duration, int flag) {
  return SetDuration(duration, flag);
}

HRESULT ExampleNode::SetDuration(double duration, int) {
  // Goes to solvedDuration_, so GetDuration still gives the modelled value: a system built with
  // 0.0 keeps it even when its solved span is 14.
  solvedDuration_ = duration;
  return S_OK;
}

HRESULT ExampleNode::WriteEndTime(double end, int) {
  // The end is not stored but turned into a length, so the start must be set first: start 3 and
  // end 8 give 5. A later change of start moves the end with it.
  solvedDuration_ = end - start_;
  return S_OK;
}

ZORBaseUnknown_var ExampleNode::GetActivityProxy() {
  return ZORBaseUnknown_var(static_cast<TEVIPPRPlanningGanttProxy*>(this));
}

ZORListValZORBaseUnknown_var ExampleNode::GetLinkedObjects() {
  ZORListValZORBaseUnknown_var linked;
  for (ExampleNode* predecessor : predecessors_) {
    linked.Append(ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(predecessor)));
  }
  return linked;
}

HRESULT ExampleNode::AddPrecedence(const ZORBaseUnknown_var&, int, double, unsigned char,
                                   unsigned char&, int, int, unsigned char&) {
  // Only drifting (product-flow views) copies links; the example does not
  // offer the drifting rows those views need.
  return E_NOTIMPL;
}

HRESULT ExampleNode::GetPrecedenceDetails(ZORListValZORBaseUnknown_var& linked,
                                          ZORRawCollint& types, ZORRawColldouble& values,
                                          ZORRawCollint& firstFlags, ZORRawCollint& secondFlags,
                                          ZORRawCollint& further) {
  // The six lists grow together, one entry per predecessor in the order GetLinkedObjects uses, so
  // one position describes one link. A node without predecessors adds nothing.
  for (ExampleNode* predecessor : predecessors_) {
    linked.Append(ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(predecessor)));
    types.Append(0);
    values.Append(0.0);
    firstFlags.Append(0);
    secondFlags.Append(0);
    further.Append(0);
  }
  return S_OK;
}

ZORListValZORBaseUnknown_var ExampleNode::ChildList() const {
  ZORListValZORBaseUnknown_var children;
  for (const ZORHandle<ExampleNode>& child : children_) {
    children.Append(ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(child.get())));
  }
  return children;
}

}  // namespace example_host
