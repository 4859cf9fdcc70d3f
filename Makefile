# make run   - set up, build and play the game (headless with a screenshot when there is no display)
# make test  - set up, build with sanitizers and run every test
# make bench - set up, build and run the benchmarks

JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test

.PHONY: setup run test bench build-run build-test clean

setup:
	@sh tools/setup.sh

build-run: setup
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

build-test: setup
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHUSH_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

run: build-run
	@sh tools/play.sh $(RUN_DIR)/hush

test: build-test
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build-run
	@$(RUN_DIR)/hush_bench

clean:
	rm -rf build out
