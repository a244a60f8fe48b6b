// ZORIPLMNavOccurrence: a navigation occurrence of the process structure.
#pragma once

#include "ZORHandle.h"
#include "ZORList.h"

// The interface identifier of ZORIPLMNavOccurrence.
inline const IID IID_ZORIPLMNavOccurrence = {0x7E2D0001, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x01, 0x01}};

class PPR_API ZORIPLMNavOccurrence : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORIPLMNavOccurrence; }

  // The father occurrence with a reference for the caller; null (and a
  // failure) at the top.
  [[nodiscard]] virtual HRESULT GetFather(ZORIPLMNavOccurrence*& father) = 0;
  // Appends the child occurrences in order, each with a reference that the
  // caller releases before emptying the list.
  [[nodiscard]] virtual HRESULT ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) = 0;
  // The object that carries the occurrence's attributes, with a reference.
  [[nodiscard]] virtual HRESULT GetInstance(ZORBaseUnknown*& instance) = 0;
  // The object whose attributes the knowledge layer reads, with a reference.
  [[nodiscard]] virtual HRESULT GetKnowledgeObject(ZORBaseUnknown*& knowledgeObject) = 0;

 protected:
  ~ZORIPLMNavOccurrence() override = default;
};

// The smart handle of ZORIPLMNavOccurrence.
typedef ZORHandle<ZORIPLMNavOccurrence> ZORIPLMNavOccurrence_var;

// A list of raw occurrence pointers (ListChildren: the caller releases
// what they carry) and a list of occurrence handles.
typedef ZORList<ZORIPLMNavOccurrence*> ZORListPtrZORIPLMNavOccurrence;
typedef ZORList<ZORIPLMNavOccurrence_var> ZORListValZORIPLMNavOccurrence_var;
