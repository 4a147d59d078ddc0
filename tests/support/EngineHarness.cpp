namespace testsupport { int Placeholder() { return 0; } }
