namespace platform { int PlaceholderLink() { return 0; } }
