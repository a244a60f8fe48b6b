// The library loaded as a plugin: a shared module of the library's code
// alone, with the engine's and the host's symbols left undefined, opened
// with dlopen by this program, which provides them from our engine and
// reference host. The module solves views on the program's objects.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "PlantModel.h"
#include "TEVITimedActivity.h"
#include "TEVKweServices.h"
#include "TEVMPCheckServices.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"
#include "TestPaths.h"
#include "ZORCkeGlobalFunctions.h"
#include "ZORMetaClass.h"

namespace {

using SolveViewEntry = HRESULT (*)(ZORBaseUnknown*, int, int, ZORUnicodeString*);
using ClassNameEntry = const char* (*)();

std::string LoadError() {
  const char* error = dlerror();
  return error ? error : "";
}

// The plugin module, opened for the life of the object and closed after.
class PluginModule {
 public:
  PluginModule() : handle_(dlopen(PPR_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~PluginModule() { Close(); }
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  void* Handle() const { return handle_; }
  template <class Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(dlsym(handle_, name));
  }
  void Close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
  }

 private:
  void* handle_;
};

// The symbol name of a function of this program, as the dynamic linker
// knows it.
std::string SymbolOf(void* function) {
  Dl_info info{};
  if (dladdr(function, &info) == 0 || info.dli_sname == nullptr) return "";
  return info.dli_sname;
}

TEST(PluginLoad, ModuleOpensWithEverySymbolBoundToTheProgram) {
  const PluginModule module;
  ASSERT_NE(module.Handle(), nullptr) << LoadError();
  EXPECT_NE(module.Entry<SolveViewEntry>("ppr_plugin_solve_view"), nullptr);
}

TEST(PluginLoad, EngineAndHostServicesAreTheProgramsNotTheModules) {
  const PluginModule module;
  ASSERT_NE(module.Handle(), nullptr) << LoadError();
  void* const programServices[] = {
      reinterpret_cast<void*>(&TEVKweServices::ExecuteComputationRule),
      reinterpret_cast<void*>(&TEVMPCheckServices::GetGeneralOperationStructureMode),
      reinterpret_cast<void*>(&TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn),
      reinterpret_cast<void*>(&TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME),
      reinterpret_cast<void*>(&TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem),
      reinterpret_cast<void*>(&ZORCkeGlobalFunctions::GetVolatileFactory),
      reinterpret_cast<void*>(&TEVModelCustomizedTimeSolver::MetaObject),
  };
  for (void* service : programServices) {
    const std::string name = SymbolOf(service);
    ASSERT_FALSE(name.empty()) << "the program exports each service";
    // dlsym on the module searches the module and its own dependencies only.
    EXPECT_EQ(dlsym(module.Handle(), name.c_str()), nullptr) << name << " is defined in the module";
    EXPECT_EQ(dlsym(RTLD_DEFAULT, name.c_str()), service) << name;
  }
}

// The pages that a loaded image spans, from its first segment to its last.
struct AddressRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
};

AddressRange ImageRange(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
  struct Search {
    ElfW(Addr) base;
    AddressRange range;
  } search{map->l_addr, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* found = static_cast<Search*>(data);
        if (info->dlpi_addr != found->base) return 0;
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        for (int index = 0; index < info->dlpi_phnum; ++index) {
          const ElfW(Phdr)& header = info->dlpi_phdr[index];
          if (header.p_type != PT_LOAD) continue;
          const uintptr_t begin = (info->dlpi_addr + header.p_vaddr) & ~(page - 1);
          const uintptr_t end =
              (info->dlpi_addr + header.p_vaddr + header.p_memsz + page - 1) & ~(page - 1);
          if (found->range.begin == 0 || begin < found->range.begin) found->range.begin = begin;
          if (end > found->range.end) found->range.end = end;
        }
        return 1;
      },
      &search);
  return search.range;
}

// A readable zeroed mapping over a range that nothing holds, released at
// the end: the next image cannot be loaded there, and what still points
// into the range reads zeros.
class OccupiedRange {
 public:
  explicit OccupiedRange(const AddressRange& range)
      : size_(range.end - range.begin),
        memory_(mmap(reinterpret_cast<void*>(range.begin), size_, PROT_READ,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0)) {}
  ~OccupiedRange() {
    if (memory_ != MAP_FAILED) munmap(memory_, size_);
  }
  OccupiedRange(const OccupiedRange&) = delete;
  OccupiedRange& operator=(const OccupiedRange&) = delete;
  void* Begin() const { return memory_; }

 private:
  size_t size_;
  void* memory_;
};

// Once asked for, a class's meta class outlives the image that asked: the
// reopened module, loaded elsewhere, gives the same name and meta class.
TEST(PluginLoad, ReopenedModuleAtAnotherAddressGivesItsClassNames) {
  const char* const expected = "TEVPPRPlanningSolverViewServices";
  PluginModule first;
  ASSERT_NE(first.Handle(), nullptr) << LoadError();
  const auto firstName = first.Entry<ClassNameEntry>("ppr_plugin_class_name");
  ASSERT_NE(firstName, nullptr) << LoadError();
  ASSERT_STREQ(firstName(), expected);
  const ZORMetaClass* const meta = ZORMetaClass::FindByName(expected);
  ASSERT_NE(meta, nullptr);
  const AddressRange range = ImageRange(first.Handle());
  ASSERT_LT(range.begin, range.end);
  first.Close();
  ASSERT_EQ(dlopen(PPR_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module stays loaded";

  const OccupiedRange occupied(range);
  ASSERT_EQ(occupied.Begin(), reinterpret_cast<void*>(range.begin)) << std::strerror(errno);
  const PluginModule second;
  ASSERT_NE(second.Handle(), nullptr) << LoadError();
  const auto secondName = second.Entry<ClassNameEntry>("ppr_plugin_class_name");
  ASSERT_NE(secondName, nullptr) << LoadError();
  ASSERT_NE(reinterpret_cast<uintptr_t>(secondName), reinterpret_cast<uintptr_t>(firstName));
  EXPECT_STREQ(secondName(), expected);
  EXPECT_STREQ(meta->GetName(), expected);
  EXPECT_EQ(ZORMetaClass::FindByName(expected), meta);

  // And it solves as the first one did.
  const auto solveView = second.Entry<SolveViewEntry>("ppr_plugin_solve_view");
  ASSERT_NE(solveView, nullptr) << LoadError();
  auto model = ppr_host::PlantModel::LoadFile(
      ppr_test::SourcePath("tests/models/scenarios/scpf-two-stations.json"));
  ZORUnicodeString message;
  EXPECT_EQ(solveView(model->Row("line", model->ProxyType()), 2, 1, &message), S_OK);
  EXPECT_TRUE(message == "") << message.str();
  EXPECT_DOUBLE_EQ(TEVITimedActivity_var(model->Row("op21", model->ProxyType()))->GetStartTime(0),
                   14);
}

struct Span {
  const char* id;
  double start;
  double end;
};

TEST(PluginLoad, ModuleSolvesViewsOnTheProgramsHost) {
  const PluginModule module;
  ASSERT_NE(module.Handle(), nullptr) << LoadError();
  const auto solveView = module.Entry<SolveViewEntry>("ppr_plugin_solve_view");
  ASSERT_NE(solveView, nullptr) << LoadError();
  auto model = ppr_host::PlantModel::LoadFile(
      ppr_test::SourcePath("tests/models/scenarios/scpf-two-stations.json"));
  const int proxyType = model->ProxyType();
  ZORBaseUnknown_var root = model->Row("line", proxyType);
  ZORUnicodeString message;

  // Classic: op12 runs over s1's cycle and s2 follows s1.
  ASSERT_EQ(solveView(root, 0, 1, &message), S_OK) << message.str();
  for (const Span& span : {Span{"line", 0, 19}, Span{"op12", 6, 14}, Span{"s2", 14, 19}}) {
    TEVITimedActivity_var row(model->Row(span.id, proxyType));
    EXPECT_DOUBLE_EQ(row->GetStartTime(0), span.start) << span.id;
    EXPECT_DOUBLE_EQ(row->GetEndTime(0), span.end) << span.id;
  }

  // Product flow: s2 starts at the end of s1's interval, and its first
  // operation after the part of op12 that drifted into it.
  ASSERT_EQ(solveView(root, 2, 1, &message), S_OK) << message.str();
  for (const Span& span : {Span{"s2", 10, 19}, Span{"op21", 14, 17}}) {
    TEVITimedActivity_var row(model->Row(span.id, proxyType));
    EXPECT_DOUBLE_EQ(row->GetStartTime(0), span.start) << span.id;
    EXPECT_DOUBLE_EQ(row->GetEndTime(0), span.end) << span.id;
  }
  EXPECT_TRUE(message == "");
}

}  // namespace
