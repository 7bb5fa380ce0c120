#pragma once
// The cached game-list files (XML*.cfg) in the program folder, deleted on the user's request.
#include <QString>

enum class XmlCacheDeleteResult { Deleted, NothingFound };

// Deletes every XML*.cfg (any letter case) in programFolder except XMLinit.CFG. Deleted when
// at least one file matched the pattern (XMLinit.CFG included), NothingFound otherwise.
XmlCacheDeleteResult DeleteCachedGameLists(const QString& programFolder);

// What the user is told afterwards: "请重新登录游戏大厅！" or "请确认大厅安装路径是否正确！".
QString XmlCacheDeleteText(XmlCacheDeleteResult result);
