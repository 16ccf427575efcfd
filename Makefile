# Front door over the CMake presets.
.PHONY: deps build test asan tsan bench fuzz run clean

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

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	scripts/with-display ctest --preset tsan

bench: build
	scripts/with-display scripts/run-benchmarks

fuzz: deps
	scripts/run-fuzzers

run: build
	scripts/run-demo

clean:
	rm -rf build
