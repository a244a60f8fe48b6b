// Placeholder bodies; replaced by the engine implementation.
#include "TEVModelCustomizedTimeSolver.h"

struct TEVModelCustomizedTimeSolver::Model {};
TEVModelCustomizedTimeSolver::TEVModelCustomizedTimeSolver(const TEVITimedActivity_var&, const unsigned char&, const int&) {}
TEVModelCustomizedTimeSolver::~TEVModelCustomizedTimeSolver() = default;
HRESULT TEVModelCustomizedTimeSolver::CreateSolversFromDatabaseModel() { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::LinkSolversFromDatabaseModel() { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::AddChild(const TEVITimedActivity_var&, const TEVITimedActivity_var&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::AddFakeChild(const TEVITimedActivity_var&, const double&, TEVITimedActivity_var&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::AddConstraintBetweenSolver(const TEVITimedActivity_var&, const TEVITimedActivity_var&, const TEVPrecedenceCustomizedType&, const double&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::RemoveConstraintBetweenSolver(const TEVITimedActivity_var&, const TEVITimedActivity_var&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::ChangeDurationSolver(const TEVITimedActivity_var&, const double&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::FullSolve(ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVModelCustomizedTimeSolver::FullSolve(const TEVITimedActivityTimeType&, ZORHashObject&, ZORUnicodeString&) { return E_NOTIMPL; }
ZORMetaClass* TEVModelCustomizedTimeSolver::MetaObject() { return ZORBaseUnknown::MetaObject(); }
ZORMetaClass* TEVModelCustomizedTimeSolver::GetMetaObject() const { return MetaObject(); }
const char* TEVModelCustomizedTimeSolver::IsA() const { return MetaObject()->GetName(); }
int TEVModelCustomizedTimeSolver::IsAKindOf(const char* n) const { return MetaObject()->IsAKindOf(n); }
