// The domain codes the library reads and the size hint of its tables, each
// named here once: the host's process types (TEVIMPObject::GetProcessType)
// and process categories (GetProcessCategory).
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

// The category read when the host gives none.
constexpr int kUnknownCategory = 14;

// The categories of a system's child that is itself a system.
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

// The categories of operation-typed objects that are not operations of the
// flow (resources and transfers the host files as operations).
inline bool IsNonFlowOperationCategory(int category) {
  return category == 34 || category == 35 || category == 55 || category == 56;
}

// The categories of a composite operation, whose children premise
// sequencing orders.
inline bool IsCompositeCategory(int category) {
  return category == 15 || category == 75 || category == 76;
}

// The Gantt proxy type of the track view's rows (TEVPPRPlanningGanttProxyType).
constexpr int kTrackProxyType = 2;

// The size hint of the library's hash tables (ZORHashObject): the number of
// entries a table is first made for; it grows past it.
constexpr int kTableSizeHint = 200;
