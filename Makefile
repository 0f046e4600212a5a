# make run   - install what is missing, build, start Tabulark
# make test  - install what is missing, check the formatting, build, run every test, then again under the sanitizers
# make lint  - install clang-tidy, configure, run it on every source file (the checks in .clang-tidy)
# make bench - install what is missing (LibreOffice Calc and the PDF corpus too), build, run the benchmarks
# make fuzz  - install clang, build the libFuzzer targets, run each a minute
# make package - build, then the Debian package (tabulark_VERSION_ARCH.deb in the build folder)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian 12 packages the build, the tests and the program need.
PACKAGES := build-essential cmake pkg-config qt6-base-dev libxlsxwriter-dev poppler-utils \
            libgtest-dev libgmock-dev qpdf xvfb xauth x11-utils xdotool fonts-liberation unzip clang-format \
            libtesseract-dev libleptonica-dev tesseract-ocr-eng tesseract-ocr-osd libpoppler-cpp-dev \
            libpoppler-private-dev libjemalloc-dev
# Only `make test` needs these: the desktop entry's and the AppStream metadata's
# validators, and the helpers bash completions are written with.
CHECK_PACKAGES := desktop-file-utils appstream bash-completion
# Only `make package` needs these (dpkg-shlibdeps and the file type check CPack runs).
PACKAGE_PACKAGES := dpkg-dev file
# Only `make fuzz` needs these.
FUZZ_PACKAGES := clang libclang-rt-14-dev
# Only `make lint` needs these.
LINT_PACKAGES := clang-tidy clang-tools

# The sanitizers' settings for the test run: any finding, leaks included,
# fails the test; leaks that libraries below Qt keep until exit are
# suppressed by name.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: all setup configure build run test check-setup format-check lint asan fuzz bench package clean

all: build

# $(call install_missing,packages): apt-installs those not yet installed.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi; \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
		$$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

setup:
	$(call install_missing,$(PACKAGES))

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

# Every suite runs twice: in the normal build, then with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder.
test: format-check check-setup build asan
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

check-setup:
	$(call install_missing,$(CHECK_PACKAGES))

# Every C++ file is as clang-format (with .clang-format) would write it.
format-check: setup
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

# clang-tidy needs only the compile commands of a configured build folder, no
# build: no file in src/ includes what moc or rcc write (that code is compiled
# from the build folder, which is not checked), so a missing generated file
# would be a compile error in the check, never a file checked in part. The
# folder is configured again so files added since its last run are listed.
lint: configure
	$(call install_missing,$(LINT_PACKAGES))
	cmake -S . -B $(BUILD_DIR) > /dev/null
	run-clang-tidy -p $(BUILD_DIR) -j $(JOBS) -quiet '$(CURDIR)/src/.*\.cpp$$'

asan: setup
	@[ -f $(ASAN_DIR)/CMakeCache.txt ] || cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULARK_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

# Each target starts from its committed seed corpus; what it learns goes to the
# build folder, and a finding stops `make fuzz` with the input saved there.
fuzz: setup
	$(call install_missing,$(FUZZ_PACKAGES))
	@[ -f $(FUZZ_DIR)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULARK_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	@for f in fuzz/corpus/*/; do \
		t=$$(basename $$f); mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/findings; \
		echo "== fuzz_$$t"; \
		$(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/findings/$$t- \
			$(FUZZ_DIR)/corpus/$$t $$f || exit 1; \
	done

bench: build
	sh bench/setup.sh bench/corpus
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	@for b in $(BUILD_DIR)/bench/bench_*; do \
		[ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; "$$b" || exit 1; \
	done

package: build
	$(call install_missing,$(PACKAGE_PACKAGES))
	rm -f $(BUILD_DIR)/tabulark_*.deb
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
