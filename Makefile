# The two commands of the README, and a few more for developers.
#   make run    build the release preset and start the program
#   make test   build the dev preset and run every test through CTest
#   make bench  build the release preset and run the benchmarks

.PHONY: all deps run test bench clean

all: test

deps:
	@scripts/deps.sh

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	@scripts/run.sh build/release

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev
	ctest --preset dev

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	@scripts/bench.sh build/release

clean:
	rm -rf build
