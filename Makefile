# Thin wrapper over the CMake presets. Each target first has
# tools/install-packages install the Debian packages it needs and the machine
# lacks; `make run` needs only a C++ compiler, CMake and make.
.PHONY: run program build test sanitize bench install package clean

# Where `make install` puts the programs, manual pages and examples.
PREFIX ?= /usr/local

SETUP := tools/install-packages
MAKEFLAGS += --no-print-directory

run: program
	./build/program/halcyra examples/sample.txt

# The program alone, optimised, without the tests or the companion program.
program:
	@$(SETUP) build
	cmake --preset program >/dev/null
	cmake --build --preset program

build:
	@$(SETUP) build chart test
	cmake --preset dev >/dev/null
	cmake --build --preset dev

test:
	@$(SETUP) build chart test
	cmake --workflow --preset dev

sanitize:
	@$(SETUP) build chart test
	cmake --workflow --preset sanitize

bench:
	@$(SETUP) build chart bench
	cmake --preset release >/dev/null
	cmake --build --preset release
	./build/release/bench/halcyra_bench

# Builds without the tests; only the copying is done as root, through sudo,
# and only when PREFIX cannot be written otherwise.
install:
	@$(SETUP) build chart
	cmake --preset dist >/dev/null
	cmake --build --preset dist
	@dir='$(PREFIX)'; while [ ! -d "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then \
	  echo "cmake --install build/dist --prefix '$(PREFIX)'"; \
	  cmake --install build/dist --prefix '$(PREFIX)'; \
	elif command -v sudo >/dev/null 2>&1; then \
	  echo "sudo cmake --install build/dist --prefix '$(PREFIX)'"; \
	  sudo cmake --install build/dist --prefix '$(PREFIX)'; \
	else \
	  echo "make install: $(PREFIX) cannot be written and sudo is not available;" >&2; \
	  echo "install as root, or choose a folder of your own: make install PREFIX=\$$HOME/.local" >&2; \
	  exit 1; \
	fi

# build/packages/halcyra_VERSION_ARCH.deb and halcyra-VERSION-Linux.tar.gz
package:
	@$(SETUP) build chart package
	cmake --workflow --preset package

clean:
	rm -rf build
