// The zone, moisture and pH colour tables.
#include "domain/core/site_colours.h"

namespace hortana::domain {

const QHash<qint64, quint32> &hardinessZoneColours()
{
    static const QHash<qint64, quint32> colours{
        {1, 0xFFECEAFF}, {2, 0xFF9DA8FF},  {3, 0xFF00585B},  {4, 0xFF008C91},  {5, 0xFF2DAAC6},
        {6, 0xFF95E9F4}, {7, 0xFFFCFF7C},  {8, 0xFFFFCA00},  {9, 0xFFFF8B1E},  {10, 0xFFFE531B},
        {11, 0xFFFF2C21}, {12, 0xFFBEDC00}, {13, 0xFF009E23}};
    return colours;
}

const QHash<qint64, quint32> &moistureColours()
{
    static const QHash<qint64, quint32> colours{
        {1, 0xFFB8F7FF}, {2, 0xFF96EEFA}, {3, 0xFF62EDFF}, {4, 0xFF72DBFE}, {5, 0xFF56D5FF},
        {6, 0xFF31C8FF}, {7, 0xFF0D9EFF}, {8, 0xFF078DE6}, {9, 0xFF0061A1}};
    return colours;
}

const QHash<qint64, quint32> &phValueColours()
{
    static const QHash<qint64, quint32> colours{
        {3, 0xFFFE531B},  {4, 0xFFFF8B1E},  {5, 0xFFFFCA00},  {6, 0xFFFCFF7C},
        {7, 0xFFBEDC00},  {8, 0xFF66FF00},  {9, 0xFF00FF00},  {10, 0xFF00FF66},
        {11, 0xFF00FFCC}, {12, 0xFF00FFFF}, {13, 0xFF00CCFF}, {14, 0xFF0066FF}};
    return colours;
}

} // namespace hortana::domain
