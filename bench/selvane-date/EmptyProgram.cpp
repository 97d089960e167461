// The floor of a C++ program's start-up: nothing but main, built with the project's
// options and loading the same libraries as selvane-date (the C++ library among them),
// so that what the dynamic loader does for them is measured on its own.
int main() { return 0; }
