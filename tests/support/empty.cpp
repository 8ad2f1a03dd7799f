// Keeps the support library non-empty while the harness grows.
