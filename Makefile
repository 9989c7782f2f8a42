# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
APP    = $(BUILD)/app/Quillvane

.PHONY: deps configure build run test bench clean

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

bench: build
	@./bench/run-all $(BUILD)

clean:
	@rm -rf $(BUILD)
