# The front door: `make run` and `make test` install what a fresh machine lacks,
# configure, build and then start the program or run every test.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

# Debian packages the build, the tests and the benchmarks need.
PACKAGES := cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libssl-dev librhash-dev rhash hashdeep b3sum cksfv openssl clang-14 libclang-rt-14-dev qt6-base-dev libgl-dev libisal-dev zlib1g-dev \
            desktop-file-utils xdg-utils libfile-mimeinfo-perl shared-mime-info gtk-update-icon-cache libglib2.0-bin dpkg-dev \
            libgpgme-dev gnupg libxxhash-dev xxhash

# Where `make install` puts the programs and their desktop files.
PREFIX ?= $(HOME)/.local

# How long `make fuzz` runs the hash list reader's fuzz target.
FUZZ_SECONDS ?= 1800

.PHONY: all deps configure build run test bench fuzz install package icons clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages; run as root: apt-get install -y" $$missing; exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The window; without a graphical display it says so in one line and fails.
run: build
	$(BUILD)/src/gui/veltrane

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# A long fuzz run of the hash list reader; `make test` runs a short one.
fuzz: deps
	tests/hashlist/fuzz/run_fuzz.sh . $(BUILD)/fuzz $(FUZZ_SECONDS)

# `make install` for the user; `make install PREFIX=/usr` as root for everyone.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files (build/veltrane_*.deb), installed under /usr.
package: build
	cmake --build $(BUILD) --target package

# Draws the icons in src/desktop/data/icons again after a shape was changed.
icons: configure
	cmake --build $(BUILD) --target veltrane-icon-painter
	$(BUILD)/src/desktop/veltrane-icon-painter src/desktop/data/icons/hicolor

clean:
	rm -rf $(BUILD)
