namespace foundation_placeholder { int Link() { return 0; } }
