# velmora: build, run, test and benchmark. Every target installs what is missing first.
# bash, for the web build: it sources scripts/web/env.sh with an argument, which sh (dash) drops.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
RELEASE := build
SANITIZED := build-asan
FUZZ := build-fuzz
WEB := build-web
# The libraries of the web build, built once from Debian's sources (scripts/web/build-deps.sh).
WEB_DEPS ?= build-web-deps
WEB_PORT ?= 8000

.PHONY: help run showcase test bench deps release sanitized fuzz soak docs web serve-web test-web

# `make` alone: what there is to make.
help:
	@echo "make run     install what is missing, build, and watch the match in a window"
	@echo "make showcase  the same for the showcase, the second program on the engine"
	@echo "make test    install, build Release, a sanitizer build and the web pages, run every test on them (about 4 minutes once built)"
	@echo "make bench   build Release and run the benchmarks"
	@echo "make soak    100000 frames of the match with injected faults, under the sanitizers (minutes)"
	@echo "make fuzz    build the libFuzzer targets of fuzz/ with clang"
	@echo "make web     the match and the showcase as web pages (WebAssembly, WebGL 2) in $(WEB)/"
	@echo "make serve-web  serves them on http://localhost:$(WEB_PORT)/"
	@echo "make test-web   the web pages' tests alone, in headless Chromium"
	@echo "make docs    the reference of the public headers, built by Doxygen (docs/guide.md is the guide)"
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

# The libFuzzer targets of fuzz/ and what they link, built with clang (the other builds use the default
# compiler).
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
		-DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)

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
	@bash scripts/run.sh $(RELEASE)/velmora-showcase $(ARGS)

# The web pages last: their first build also builds their libraries (about ten minutes, once).
test: release sanitized fuzz
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ) && ctest --output-on-failure
	@$(MAKE) --no-print-directory test-web

# The pages in headless Chromium (the native velmora-match says what the match must end with).
test-web: web
	@cmake --build $(RELEASE) -j $(JOBS) --target velmora-match
	@. scripts/web/env.sh $(WEB_DEPS) && node $(WEB)/velmora-files-check.js $(WEB)
	/usr/bin/python3 tests/web/test_pages.py $(WEB) $(RELEASE)/tools/velmora-match

# The two programs as web pages, built with Debian's emscripten on libraries built from Debian's sources.
web: deps
	@bash scripts/web/build-deps.sh $(WEB_DEPS)
	@. scripts/web/env.sh $(WEB_DEPS) && emcmake cmake -S . -B $(WEB) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_PREFIX_PATH="$$VELMORA_WEB_DEPS/prefix" >/dev/null && \
		cmake --build $(WEB) -j $(JOBS) --target velmora velmora-showcase velmora-files-check
	@echo "The pages: $(WEB)/velmora.html and $(WEB)/velmora-showcase.html (make serve-web shows them)"

serve-web: web
	@echo "Open http://localhost:$(WEB_PORT)/velmora.html (the match) or http://localhost:$(WEB_PORT)/velmora-showcase.html (Ctrl+C stops)"
	@cd $(WEB) && /usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The soak, long: 100000 frames of the match engine with injected faults, under the sanitizers.
SOAK_FRAMES ?= 100000
SOAK_SEED ?= 1
soak: deps
	@cmake -S . -B $(SANITIZED) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZED) -j $(JOBS) --target test_soak
	cd $(SANITIZED)/tests && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		VELMORA_SOAK_FRAMES=$(SOAK_FRAMES) VELMORA_SOAK_SEED=$(SOAK_SEED) ./test_soak

bench: release
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# The reference of the public headers (docs/Doxyfile), as HTML in the Release build folder. Any
# Doxygen warning (an undocumented public operation) fails it, as the test Docs.Doxygen does.
docs: deps
	@mkdir -p $(RELEASE)/docs
	@VELMORA_DOCS_OUTPUT=$(RELEASE)/docs VELMORA_PUBLIC_HEADERS="$$(grep -v '^#' cmake/public-headers.txt | tr '\n' ' ')" \
		doxygen docs/Doxyfile
	@echo "The reference: $(RELEASE)/docs/html/index.html (the guide: docs/guide.md, the architecture: docs/architecture.md)"
