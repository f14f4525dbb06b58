// Linked with every object of the framework's libraries: the link fails when
// a function is defined twice, which an ordinary link would hide by taking
// whichever definition the archive order reaches first. Linked with every
// object of one layer and the layers it links: the link fails when the layer
// calls into a layer it does not link.
int main() { return 0; }
