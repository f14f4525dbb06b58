// Linked with every object of the framework library: the link fails when a
// function is defined twice, which an ordinary link would hide by taking
// whichever definition the archive order reaches first.
int main() { return 0; }
