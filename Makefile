# diodelab — thin wrapper over the CMake presets.
#   make run     install what is missing, build, start diodelab
#   make test    install what is missing, build, run every test
#   make test-sanitize
#                the same with ASan + UBSan (preset sanitize, build/sanitize)
#   make package build the Debian package (build/default/package/)
#   make test-package
#                build the package and check what it holds
#   make test-soft-ext
#                the tests with the software extended real forced on x86_64
#                (preset soft-ext, build/soft-ext)
#   make test-aarch64
#                cross-build the parts without Qt for aarch64 (build/aarch64)
#                and run their tests and the shared vectors under qemu-user
#   make bench   build and run the benchmarks on the x87 path and on the
#                software extended real (build/soft-ext), side by side
#   make web     the browser edition, one self-contained page:
#                build/web/diodelab.html (emscripten)
#   make test-web
#                the page in headless Chromium: its windows, commands and
#                drawing, and every shared case against diodelab-cli
#   make bench-web
#                the page's size, start-up and Run times in headless Chromium
#   make bench-latency
#                the lab's keystroke-to-repaint time per view under Xvfb
#                (median and 90th percentile; bench/LabLatency.cpp)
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

.PHONY: all deps configure build run test test-sanitize test-soft-ext test-aarch64 reference-batch package \
	test-package bench fuzz-build fuzz fuzz-replay check-format clean web test-web bench-web \
	bench-latency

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

# Both end by comparing, byte for byte, what the tool prints for the shared
# vectors and 100,000 random command lines against the x87 build.
test-soft-ext:
	@$(MAKE) --no-print-directory test PRESET=soft-ext
	@$(MAKE) --no-print-directory reference-batch
	@tests/cli/compare-builds build/default build/soft-ext

test-aarch64:
	@scripts/install-deps aarch64
	@cmake --preset aarch64 >/dev/null
	@cmake --build --preset aarch64 -j $(JOBS)
	@ctest --preset aarch64 -j $(JOBS)
	@$(MAKE) --no-print-directory reference-batch
	@tests/cli/compare-builds build/default build/aarch64 qemu-aarch64 -L /usr/aarch64-linux-gnu

reference-batch: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target cli_batch

package: deps build web
	@cmake --build --preset $(PRESET) --target package

test-package: deps build web
	@ctest --preset package

# Every benchmark of the default build; then the number text and the sweeps
# on both paths in one run, the x87 unit (default) and the software extended
# real (soft-ext), side by side.
bench: deps build
	@for b in build/default/bench/*_bench; do \
		case $$b in */calc_bench|*/sweep_bench) ;; *) echo "== $$b"; $$b --benchmark_min_time=0.2 ;; esac; \
	done
	@cmake --preset soft-ext >/dev/null
	@cmake --build --preset soft-ext -j $(JOBS) --target calc_bench sweep_bench
	@bench/compare-paths build/default build/soft-ext

web:
	@scripts/install-deps web
	@scripts/build-web $(JOBS)

test-web: deps build
	@scripts/install-deps web-test
	@scripts/build-web $(JOBS)
	@/usr/bin/python3 tests/web/test_page.py build/web/diodelab.html $(BUILD_DIR)/src/cli/diodelab-cli
	@/usr/bin/python3 tests/web/test_lab.py build/web/diodelab.html $(BUILD_DIR)/src/cli/diodelab-cli \
		$(BUILD_DIR)/tests/web/lab-table-text
	@/usr/bin/python3 tests/web/test_numeric.py build/web/diodelab.html $(BUILD_DIR)/src/cli/diodelab-cli

bench-web: deps build
	@scripts/install-deps web-test
	@scripts/build-web $(JOBS)
	@/usr/bin/python3 bench/web/bench_page.py build/web/diodelab.html
	@/usr/bin/python3 bench/web/bench_lab.py build/web/diodelab.html

bench-latency: deps
	@scripts/install-deps latency
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target diodelab diodelab-lab lab_latency
	@xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bench/lab_latency $(BUILD_DIR)/src/app/diodelab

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
