#!/usr/bin/env bash
# Uses pprsolve as a package, as a host developer would, on a fresh tree:
#  - builds it static and shared and installs each into a temporary prefix;
#  - runs the installed tool (the shared one finds its libraries through its
#    run path alone);
#  - builds and runs the five-line consumer (tests/package/consumer) and the
#    line-balancing consumer (pprsolve::balancing alone) through
#    find_package against each prefix, and through pkg-config, and the
#    example host (examples/host), which provides the host side itself;
#  - builds a plugin module on the installed shared library and a program,
#    linked the ordinary way with our engine and host only, that opens the
#    module with dlopen, solves, closes it and opens it again
#    (tests/package/plugin), through find_package and through pkg-config;
#  - compiles every installed header on its own;
#  - checks that the shared library leaves the engine's and the host's
#    symbols to the program that loads it;
#  - builds and runs the same consumer through add_subdirectory
#    (tests/package/subdir);
#  - builds the API reference (docs target, Doxygen warnings as errors).
# Ends with "N passed, N failed". PPR_PACKAGE_DIR keeps the builds there
# (default: a temporary folder, removed at the end).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=$(nproc)
if ((jobs > 8)); then jobs=8; fi
work=${PPR_PACKAGE_DIR:-}
if [ -n "$work" ]; then
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
model=$root/tests/models/scenarios/scpf-two-stations.json
version=$(sed -n 's/^project(pprsolve VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
passed=0
failed=0

# check NAME COMMAND...: runs one check, logging its output to $work/NAME.log.
check() {
  local name=$1
  shift
  if "$@" >"$work/$name.log" 2>&1; then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAILED: $name (log follows)"
    tail -n 40 "$work/$name.log"
    failed=$((failed + 1))
  fi
}

build_and_install() {
  local kind=$1 shared=$2
  cmake -S "$root" -B "$work/build-$kind" -DCMAKE_BUILD_TYPE=Release -DPPR_WERROR=ON \
    -DPPR_TESTS=OFF -DBUILD_SHARED_LIBS="$shared" &&
    cmake --build "$work/build-$kind" -j "$jobs" &&
    cmake --install "$work/build-$kind" --prefix "$work/prefix-$kind"
}

installed_tool() {
  local prefix=$1
  [ "$(env -u LD_LIBRARY_PATH "$prefix/bin/pprsolve" --version)" = "pprsolve $version" ] &&
    env -u LD_LIBRARY_PATH "$prefix/bin/pprsolve" solve "$model" --mode product-flow
}

find_package_consumer() {
  local kind=$1
  cmake -S "$root/tests/package/consumer" -B "$work/consumer-$kind" \
    -DCMAKE_PREFIX_PATH="$work/prefix-$kind" &&
    cmake --build "$work/consumer-$kind" &&
    env -u LD_LIBRARY_PATH "$work/consumer-$kind/app" "$model" &&
    env -u LD_LIBRARY_PATH "$work/consumer-$kind/balance_app"
}

# The example host against the installed library and engine: it defines the
# host's services itself.
example_host() {
  local kind=$1
  cmake -S "$root/examples/host" -B "$work/example-host-$kind" \
    -DCMAKE_PREFIX_PATH="$work/prefix-$kind" &&
    cmake --build "$work/example-host-$kind" &&
    env -u LD_LIBRARY_PATH "$work/example-host-$kind/example_host"
}

pkg_config_consumer() {
  local kind=$1 prefix=$work/prefix-$kind flags
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs pprsolve)
  # shellcheck disable=SC2086
  g++ -std=c++17 "$root/tests/package/consumer/main.cpp" $flags -o "$work/pkg-config-$kind" &&
    LD_LIBRARY_PATH="$prefix/lib" "$work/pkg-config-$kind" "$model" &&
    g++ -std=c++17 "$root/tests/package/consumer/balance.cpp" $flags \
      -o "$work/pkg-config-balance-$kind" &&
    LD_LIBRARY_PATH="$prefix/lib" "$work/pkg-config-balance-$kind"
}

# The plugin's program calls nothing of the engine itself: the installed
# package keeps the engine linked for the module that dlopen opens later.
plugin_host_package() {
  cmake -S "$root/tests/package/plugin" -B "$work/plugin-host-package" \
    -DCMAKE_PREFIX_PATH="$work/prefix-shared" &&
    cmake --build "$work/plugin-host-package" &&
    env -u LD_LIBRARY_PATH "$work/plugin-host-package/plugin_host" "$model"
}

plugin_host_pkg_config() {
  local prefix=$work/prefix-shared out=$work/plugin-host-pkg-config cflags libs
  cflags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags pprsolve)
  libs=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --libs pprsolve)
  mkdir -p "$out"
  # shellcheck disable=SC2086
  g++ -std=c++17 -shared -fPIC "$root/tests/plugin/PluginEntry.cpp" $cflags -L"$prefix/lib" \
    -lpprsolve -o "$out/solve_plugin.so" &&
    g++ -std=c++17 "$root/tests/package/plugin/main.cpp" -DPLUGIN_PATH="\"$out/solve_plugin.so\"" \
      $cflags $libs -ldl -o "$out/plugin_host" &&
    LD_LIBRARY_PATH="$prefix/lib" "$out/plugin_host" "$model"
}

headers_alone() {
  local include=$work/prefix-static/include/pprsolve header count=0
  for header in "$include"/*.h; do
    echo "#include \"$(basename "$header")\"" |
      g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$include" -x c++ - ||
      { echo "does not compile alone: $(basename "$header")"; return 1; }
    count=$((count + 1))
  done
  echo "$count headers compile alone"
  ((count > 0))
}

# The library's shared object needs the frame and the foundation, never the
# engine or the host, whose symbols stay undefined in it.
shared_library_leaves_platform() {
  local library=$work/prefix-shared/lib/libpprsolve.so needed undefined defined
  needed=$(readelf -d "$library" | grep NEEDED)
  undefined=$(nm -DC --undefined-only "$library")
  defined=$(nm -DC --defined-only "$library")
  echo "$needed"
  ! grep -E 'pprsolve_(engine|host)' <<<"$needed" &&
    grep -q 'TEVModelCustomizedTimeSolver::FullSolve' <<<"$undefined" &&
    grep -q 'TEVKweServices::ExecuteComputationRule' <<<"$undefined" &&
    ! grep -E 'TEVModelCustomizedTimeSolver::|TEVKweServices::' <<<"$defined"
}

subdirectory_consumer() {
  cmake -S "$root/tests/package/subdir" -B "$work/subdir" -DCMAKE_BUILD_TYPE=Release \
    -DPPR_TOOL=OFF &&
    cmake --build "$work/subdir" -j "$jobs" &&
    "$work/subdir/app" "$model" &&
    "$work/subdir/balance_app"
}

docs() {
  cmake --build "$work/build-static" --target docs &&
    [ -f "$work/build-static/docs/html/index.html" ]
}

check build-static build_and_install static OFF
check build-shared build_and_install shared ON
for kind in static shared; do
  check "installed-tool-$kind" installed_tool "$work/prefix-$kind"
  check "find-package-$kind" find_package_consumer "$kind"
  check "pkg-config-$kind" pkg_config_consumer "$kind"
  check "example-host-$kind" example_host "$kind"
done
check plugin-host-package plugin_host_package
check plugin-host-pkg-config plugin_host_pkg_config
check headers-alone headers_alone
check shared-library-leaves-platform shared_library_leaves_platform
check add-subdirectory subdirectory_consumer
check docs docs

echo "package: $passed passed, $failed failed"
((failed == 0))
