namespace engine { int PlaceholderLink() { return 0; } }
