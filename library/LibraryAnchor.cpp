// Keeps the library target buildable whatever parts of it are present.
namespace ppr_library_anchor {
int Anchor() { return 0; }
}  // namespace ppr_library_anchor
