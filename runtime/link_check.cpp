// The program of a link check: it links one area whole with the areas below it, and does nothing.
int main() { return 0; }
