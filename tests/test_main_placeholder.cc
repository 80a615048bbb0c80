// Keeps each test program buildable while its directories are empty.
