// placeholder until the dialog layer lands
namespace plyui { int placeholder_ = 0; }
