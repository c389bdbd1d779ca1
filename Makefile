# diodelab — thin wrapper over the CMake presets.
#   make run     install what is missing, build, start diodelab
#   make test    install what is missing, build, run every test
#   make test-sanitize
#                the same with ASan + UBSan (preset sanitize, build/sanitize)
#   make package build the Debian package (build/default/package/)
#   make test-package
#                build the package and check what it holds
#   make bench   build and run the benchmarks
#   make fuzz    build the libFuzzer targets with clang (build/fuzz) and run
#                each for FUZZ_SECONDS (60) seconds; see fuzz/README.md
#   make fuzz-replay
#                build them and run each once over its committed corpus
#   make check-format
#                check that every source is formatted (clang-format)
#   make clean   remove the build trees

PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := build/$(PRESET)
FUZZ_SECONDS ?= 60
FUZZ_BUILD_DIR := build/fuzz

.PHONY: all deps configure build run test test-sanitize package test-package bench fuzz-build fuzz fuzz-replay \
	check-format clean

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

test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

package: deps build
	@cmake --build --preset $(PRESET) --target package

test-package: deps build
	@ctest --preset package

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz-build:
	@scripts/install-deps fuzz
	@cmake -S fuzz --preset fuzz >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

fuzz: fuzz-build
	@fuzz/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

fuzz-replay: fuzz-build
	@fuzz/replay-corpus $(FUZZ_BUILD_DIR)

check-format:
	@scripts/install-deps format
	@scripts/check-format

clean:
	rm -rf build
