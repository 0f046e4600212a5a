# make run   - install what is missing, build, start Tabulark
# make test  - install what is missing, build, run every test
# make bench - install what is missing (LibreOffice Calc and the PDF corpus too), build, run the benchmarks
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian 12 packages the build, the tests and the program need.
PACKAGES := build-essential cmake pkg-config qt6-base-dev libxlsxwriter-dev poppler-utils \
            libgtest-dev libgmock-dev qpdf xvfb xauth x11-utils fonts-liberation unzip

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi; \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

configure: setup
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ "$$QT_QPA_PLATFORM" != offscreen ]; then \
		echo "Tabulark is a desktop program and no display was found (DISPLAY and WAYLAND_DISPLAY are unset)."; \
		echo "Run 'make run' from a desktop session, or start a virtual one:  xvfb-run -a make run"; \
		exit 1; \
	fi
	$(BUILD_DIR)/src/app/tabulark

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	sh bench/setup.sh bench/corpus
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench_*; do \
		[ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; "$$b" || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR)
