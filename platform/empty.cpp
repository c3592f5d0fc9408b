// Placeholder so that a backend folder without sources still forms a library.
