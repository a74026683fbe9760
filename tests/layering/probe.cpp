// Compiled by the layering tests with one header forced in (-include) and exactly the
// include folders of one target; it holds nothing itself.
