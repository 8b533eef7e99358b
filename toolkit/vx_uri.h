// file:// URIs, as a drop's text/uri-list and a pasted location carry them
// (RFC 8089, RFC 2483), turned into the paths a file field takes.
#ifndef VX_URI_H
#define VX_URI_H

#include <string>
#include <vector>

// The local path of a file URI: "file:///home/u/a%20b" is "/home/u/a b",
// "file://localhost/..." the same; "file:///C:/x" (and "file:/C:/x") with
// `windows` is "C:\x", and "file://server/share" the UNC "\\server\share".
// False for anything else: another scheme, another host (on POSIX), a bad
// or NUL percent escape.
bool vx_file_uri_path(const std::string& uri, bool windows, std::string& path);
bool vx_file_uri_path(const std::string& uri, std::string& path);  // this platform's paths

// The paths of a text/uri-list: one URI a line (CR LF, or LF alone),
// comment lines ("#") skipped, URIs that name no local file left out.
std::vector<std::string> vx_uri_list_paths(const std::string& list, bool windows);
std::vector<std::string> vx_uri_list_paths(const std::string& list);

// The file URI of a path for a text/uri-list: bytes outside the unreserved
// set and "/" percent-encoded; a Windows path's "\" becomes "/".
std::string vx_path_file_uri(const std::string& path, bool windows);

#endif
