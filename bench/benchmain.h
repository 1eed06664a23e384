#pragma once

// Benchmarks run with a GUI application on the offscreen platform, the
// embedded fonts registered and settings kept out of the user's store.
void prepareBenchmarkApplication(int &argc, char **argv);

// The main function of a benchmark executable.
#define QUILLANE_BENCHMARK_MAIN()                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        prepareBenchmarkApplication(argc, argv);                                                   \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
