# make run   - set up, build and play the game (headless with a screenshot when there is no display)
# make test  - set up, build with sanitizers and run every test
# make bench - set up, build and run the benchmarks
# make fuzz  - set up clang, build the fuzz targets and run each for FUZZ_SECONDS (docs/fuzz.md)
# JOBS=N     - how many jobs build and test at once (default: every core), e.g. `make test JOBS=4`

JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
# Targets to run (empty: all of them) and how many run at once.
FUZZ_TARGETS ?=
FUZZ_PARALLEL ?= 1

.PHONY: setup setup-fuzz run test bench fuzz build-run build-test build-fuzz clean

setup:
	@sh tools/setup.sh

setup-fuzz: setup
	@sh tools/setup.sh fuzz

build-run: setup
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@sh tools/build.sh $(RUN_DIR) $(JOBS)

build-test: setup
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUSH_SANITIZE=ON >/dev/null
	@sh tools/build.sh $(TEST_DIR) $(JOBS)

build-fuzz: setup-fuzz
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DHUSH_FUZZ=ON >/dev/null
	@sh tools/build.sh $(FUZZ_DIR) $(JOBS) fuzz_all fuzz_corpus

run: build-run
	@sh tools/play.sh $(RUN_DIR)/hush

test: build-test
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build-run
	@$(RUN_DIR)/hush_bench

fuzz: build-fuzz
	@FUZZ_PARALLEL=$(FUZZ_PARALLEL) sh tools/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf build out
