# velmora: build, run, test and benchmark. Every target installs what is missing first.
JOBS ?= $(shell nproc)
RELEASE := build
SANITIZED := build-asan

.PHONY: help run showcase test bench deps release sanitized

# `make` alone: what there is to make.
help:
	@echo "make run     install what is missing, build, and watch the match in a window"
	@echo "make showcase  the same for the showcase, the second program on the engine"
	@echo "make test    install, build Release and a sanitizer build, run every test on both (about 10 minutes)"
	@echo "make bench   build Release and run the benchmarks"
	@echo "make release / make sanitized / make deps   the steps on their own"
	@echo "One test: ctest --test-dir build -R NAME --output-on-failure"

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

sanitized: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZED) -j $(JOBS)

# Builds only the program and the terminal runner, then starts the program from the repository root;
# ARGS are its options, e.g. make run ARGS="--seed 5 --move-interval 1000".
run: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target velmora velmora-match
	@bash scripts/run.sh $(RELEASE)/velmora $(ARGS)

# The same for the showcase, the second program on the engine.
showcase: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target velmora-showcase
	@bash scripts/run.sh $(RELEASE)/velmora-showcase

test: release sanitized
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: release
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done
