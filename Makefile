# make run   installs what is missing, builds vintrel-batch, and prints the example project's labels
# make test  installs what is missing, builds, and runs every test
# make install  installs vintrel, vintrel-batch and their desktop files under PREFIX (/usr/local)
# make deb   builds vintrel_VERSION_ARCH.deb here from a Release build in build-deb/
# make build / make bench / make format / make deps
# make test-asan        everything built with address and undefined-behaviour sanitizers, every test
# make fuzz SECONDS=N   builds the libFuzzer harnesses (clang) and runs each for N seconds

BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/demo.prj
PREFIX  ?= /usr/local

# Debian packages the build and the tests need (design.md lists why each is here).
PACKAGES = build-essential cmake ninja-build pkg-config \
           qt6-base-dev libcups2-dev nlohmann-json3-dev libcli11-dev libgtest-dev libbenchmark-dev \
           fonts-liberation fontconfig cups cups-client cups-bsd zbar-tools poppler-utils \
           xvfb xauth time xdotool imagemagick desktop-file-utils shared-mime-info libqt6svg6 \
           clang-14 libclang-rt-14-dev libzint-dev dmtx-utils zlib1g-dev libdeflate-dev libfontconfig-dev \
           dpkg-dev file lintian man-db bash-completion tidy \
           librsvg2-bin appstream libglib2.0-bin libfuse3-dev fuse3 ghostscript

# ccache (when CMake finds it) shares objects between work trees and fresh clones: paths
# under the tree are hashed relative to it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test test-asan fuzz bench format clean install deb

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
	    -o DPkg::Lock::Timeout=600 $$missing; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the program it runs: a newcomer's first run need not wait for every test to compile.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target vintrel-batch
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $(BUILD)/vintrel-batch print $(EXAMPLE) --pdf labels.pdf
	@echo "The labels of $(EXAMPLE) are in $(CURDIR)/labels.pdf"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Sanitized build: its own folder, no benchmarks, -O1 with line tables only, to keep CI short.
ASAN_BUILD ?= build-asan
SANITIZE    = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DVINTREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Sanitize \
	  -DCMAKE_CXX_FLAGS="-O1 -g1 $(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

FUZZ_BUILD ?= build-fuzz
SECONDS    ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVINTREL_FUZZ=ON -DVINTREL_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	fuzz/run.sh $(FUZZ_BUILD) $(SECONDS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package from a Release build of its own (only the programs and manual pages),
# with Debian's hardening flags; cpack packs what `cmake --install` would put under /usr.
DEB_BUILD ?= build-deb
DEB_FLAGS  = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
# Two runs give the same bytes: file times are the changelog's date, as dpkg-buildpackage
# sets them, and Release adds no -O3 of its own over dpkg-buildflags' -O2.
deb: export SOURCE_DATE_EPOCH ?= $(shell dpkg-parsechangelog -l packaging/changelog -STimestamp 2>/dev/null)
deb: deps
	cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS) --target vintrel vintrel-batch manpages guide
	rm -f $(DEB_BUILD)/vintrel_*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	@deb=$$(cd $(DEB_BUILD) && echo vintrel_*.deb) && cp $(DEB_BUILD)/$$deb . && \
	  echo "lintian $$deb:" && lintian $$deb && echo "$(CURDIR)/$$deb"

bench: build
	@if [ -x bench/run.sh ]; then bench/run.sh $(BUILD); else echo "no benchmarks yet"; fi

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
