# velmora: build, run, test and benchmark. Every target installs what is missing first.
JOBS ?= $(shell nproc)
RELEASE := build
SANITIZED := build-asan

.PHONY: run showcase test bench deps release sanitized

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

sanitized: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZED) -j $(JOBS)

# Builds only the program, then starts it from the repository root.
run: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target velmora
	@bash scripts/run.sh $(RELEASE)/velmora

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
