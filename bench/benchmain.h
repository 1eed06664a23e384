#pragma once

// Benchmarks run with a GUI application on the offscreen platform, the
// embedded fonts registered and settings kept out of the user's store.
void prepareBenchmarkApplication(int &argc, char **argv);
