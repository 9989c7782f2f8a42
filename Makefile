# The commands of the README: `make run`, `make test`, `make install` and
# `make package`.
BUILD  ?= build
JOBS   ?= $(shell nproc)
APP     = $(BUILD)/app/Quillvane
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench install package clean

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

# Installs what `make build` built; it builds nothing itself, so that
# `sudo make install` leaves the build folder yours. DESTDIR is honoured.
install:
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@./bench/run-all $(BUILD)

clean:
	@rm -rf $(BUILD)
