# diodelab — thin wrapper over the CMake presets.
#   make run     install what is missing, build, start diodelab
#   make test    install what is missing, build, run every test
#   make bench   build and run the benchmarks
#   make clean   remove the build trees

PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

configure:
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: deps build
	@scripts/run-app $(BUILD_DIR)

test: deps build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
