# Thin wrapper over the CMake presets.
.PHONY: run build test sanitize bench clean

run: build
	./build/dev/halcyra examples/sample.txt

build:
	cmake --preset dev >/dev/null
	cmake --build --preset dev

test:
	cmake --workflow --preset dev

sanitize:
	cmake --workflow --preset sanitize

bench:
	cmake --preset release >/dev/null
	cmake --build --preset release
	./build/release/bench/halcyra_bench

clean:
	rm -rf build
