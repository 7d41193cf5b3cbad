// OGR's own way of adding a double attribute to a shapefile (CreateField), timed alone: the
// measure behind writing the widened .dbf ourselves.
//   ogr_add_field SHAPEFILE [FIELD=FZ]
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(argv[1], GDAL_OF_VECTOR | GDAL_OF_UPDATE));
    if (!dataset)
        return 1;
    OGRFieldDefn field(argc > 2 ? argv[2] : "FZ", OFTReal);
    field.SetWidth(24);
    field.SetPrecision(15);
    return dataset->GetLayer(0)->CreateField(&field) == OGRERR_NONE ? 0 : 1;
}
