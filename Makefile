# Front door over the CMake presets.
.PHONY: deps build test asan bench fuzz run clean

deps:
	scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev

test: build
	scripts/with-display ctest --preset dev

asan: deps
	cmake --preset asan
	cmake --build --preset asan
	scripts/with-display ctest --preset asan

bench: build
	scripts/with-display scripts/run-benchmarks

fuzz: deps
	scripts/run-fuzzers

run: build
	scripts/run-demo

clean:
	rm -rf build
