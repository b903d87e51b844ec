# make run   installs what is missing, builds, and prints the example project's labels
# make test  installs what is missing, builds, and runs every test
# make install  installs vintrel, vintrel-batch and their desktop files under PREFIX (/usr/local)
# make build / make bench / make format / make deps

BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/demo.prj
PREFIX  ?= /usr/local

# Debian packages the build and the tests need (design.md lists why each is here).
PACKAGES = build-essential cmake ninja-build pkg-config \
           qt6-base-dev libcups2-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev \
           fonts-liberation fontconfig cups cups-client cups-bsd zbar-tools poppler-utils \
           xvfb xauth time desktop-file-utils shared-mime-info libqt6svg6

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test bench format clean install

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

run: build
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} $(BUILD)/vintrel-batch print $(EXAMPLE) --pdf labels.pdf
	@echo "The labels of $(EXAMPLE) are in $(CURDIR)/labels.pdf"

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	@if [ -x bench/run.sh ]; then bench/run.sh $(BUILD); else echo "no benchmarks yet"; fi

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
