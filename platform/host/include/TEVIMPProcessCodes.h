// The codes a host gives its process objects, each named here once: the
// process types (TEVIMPObject::GetProcessType), the process categories
// (GetProcessCategory) and the conditional-flow categories
// (TEVIMPConditionalFlowCategory). The host, the library and the tool all
// ask here.
#pragma once

// Process types.
constexpr int kGeneralSystemType = 2;       // a system that holds systems
constexpr int kProductionSystemType = 3;    // a station, line or cell
constexpr int kOperationType = 4;           // an operation
constexpr int kCompositeOperationType = 6;  // an operation with operations below

// A production system of either kind.
inline bool IsSystemProcessType(int processType) {
  return processType == kGeneralSystemType || processType == kProductionSystemType;
}

// Either kind of operation.
inline bool IsOperationProcessType(int processType) {
  return processType == kOperationType || processType == kCompositeOperationType;
}

// The process category read when the host gives none.
constexpr int kUnknownCategory = 14;

// The process categories of a system's child that is itself a system.
inline bool IsSystemChildCategory(int category) {
  switch (category) {
    case 10:
    case 11:
    case 41:
    case 42:
    case 72:
    case 77:
    case 83:
      return true;
    default:
      return false;
  }
}

// The process categories of operation-typed objects that are not
// operations of the flow (resources and transfers the host files as
// operations).
inline bool IsNonFlowOperationCategory(int category) {
  return category == 34 || category == 35 || category == 55 || category == 56;
}

// The process categories of a composite operation, whose children premise
// sequencing orders.
inline bool IsCompositeCategory(int category) {
  return category == 15 || category == 75 || category == 76;
}

// Conditional-flow categories: the happy path, and none.
constexpr int kHappyPathFlowCategory = 2;
constexpr int kNoFlowCategory = 0;
