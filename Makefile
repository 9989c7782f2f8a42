# The commands of the README: `make run`, `make test`, `make test-sanitize`,
# `make fuzz-smoke`, `make install` and `make package`.
BUILD  ?= build
JOBS   ?= $(shell nproc)
APP     = $(BUILD)/app/Quillvane
PREFIX ?= /usr/local

.PHONY: deps configure build run test sanitize-build test-sanitize fuzz-smoke bench install package \
        clean

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start Quillvane with  xvfb-run -a $(APP)  or run 'make run' from a desktop session."; \
	else \
	  $(APP); \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# made by clang with the fuzz targets as libFuzzer programs, so that one build
# serves both.
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS   ?= 30
sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DQUILLVANE_SANITIZE=ON -DQUILLVANE_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)

test-sanitize: sanitize-build
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j$(JOBS)

# Every fuzz target for FUZZ_SECONDS, JOBS at a time (fuzz/run runs longer).
fuzz-smoke: sanitize-build
	@./fuzz/run $(SANITIZE_BUILD) $(FUZZ_SECONDS) $(JOBS)

# Installs what `make build` built; it builds nothing itself, so that
# `sudo make install` leaves the build folder yours. DESTDIR is honoured.
install:
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@./bench/run-all $(BUILD)

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD)
